// The editors' lists through their native windows, each against a baseline of bare system calls
// measured in the same run, round by round:
//   icons  loading a library of 1000 icons into the slot editor's icon list (its file name set
//          in the field), until the visible cells are painted, against counting the icons with
//          ExtractIconW(-1) and extracting as many as the list shows (bound: 3x);
//   keys   one character typed with SendInput into the hotkey editor's description, 1000 rows
//          listed, until the row and its line in the list view hold it and the queue is empty
//          (bound: 50 ms); shown beside the same key typed into a bare edit control;
//   moves  a key typed into the description of the first of 1000 rows that moves it to the end
//          of the sorted list, and one that moves it back, against a key that moves nothing, all
//          until the row's line in the list view holds the text (bound: within 50 ms of it);
//   tasks  filling the task editor from a task file of 1000 tasks until its list holds them and
//          is painted, against reading the texts the list shows with GetPrivateProfileStringA
//          (bound: 10x; the Windows test wine_task_list_cost runs it).
// Prints medians and ratios; exits 1 when a bound is missed.
//   scripts/wine-run build/windows/bench/native_lists_bench.exe [rounds] [icons|keys|moves|tasks ...]
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_edit_form.h"
#include "launcher/btn_opt_form.h"
#include "platform/win32/win32_system.h"
#include "scheduler/shed_form.h"
#include "ui/application.h"
#include "wine/support/win32_app.h"

#include "bench_clock.h"

namespace {

using bench::Median;
using bench::Now;

std::string Beside(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of('\\') + 1) + name;
}

std::wstring Wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 1)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    wide.resize(wide.size() - 1);
    return wide;
}

HWND Hwnd(ui::Control& control) { return static_cast<HWND>(control.Peer()->NativeHandle()); }

// Serves the queue, paints included, until `done` holds and no message is left; false after
// five seconds.
bool ServeUntil(ui::Application& app, const std::function<bool()>& done) {
    const double end = Now() + 5000;
    for (;;) {
        app.ProcessMessages();
        const bool pending = HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT)) != 0;
        if (!pending && done()) return true;
        if (Now() > end) return false;
    }
}

void TypeKey(WORD key) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = key;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

struct Outcome {
    const char* name;
    bool met;
};

void PrintRow(const char* what, double milliseconds, int rounds) {
    std::printf("  %-52s %9.2f ms (median of %d)\n", what, milliseconds, rounds);
}

// --- icons ---

Outcome BenchIcons(ui::Application& app, platform::System& system, int rounds) {
    const std::string library = Beside("icons_1000.dll");
    const std::wstring wideLibrary = Wide(library);
    const HINSTANCE self = GetModuleHandleW(nullptr);
    const auto count = reinterpret_cast<UINT_PTR>(ExtractIconW(self, wideLibrary.c_str(), static_cast<UINT>(-1)));
    if (count != 1000) {
        std::printf("icons: expected 1000 icons in %s, found %u\n", library.c_str(), static_cast<unsigned>(count));
        return {"icons", false};
    }

    const auto noSettings = [] { return static_cast<shared::SettingsStore*>(nullptr); };
    launcher::TfmBtnOpt editor(app, nullptr, {system.files, system.icons, system.screen, noSettings, [] {}});
    editor.Show();
    editor.ProSpeedButton[11]->Click();
    app.ProcessMessages();
    HWND field = Hwnd(editor.FilenameEdit2);
    HWND list = Hwnd(editor.IconBox);
    // Painted: every visible cell has fetched its icon.
    int visible = editor.IconBox.XIcons();
    const auto painted = [&] {
        if (SendMessageW(list, LB_GETCOUNT, 0, 0) != 1000) return false;
        for (int i = 0; i < visible; ++i)
            if (!editor.IconBox.Object(i)) return false;
        return true;
    };
    const auto load = [&] {
        SetWindowTextW(field, L"");
        bool served = ServeUntil(app, [&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == 0; });
        const double start = Now();
        SetWindowTextW(field, wideLibrary.c_str());
        served = ServeUntil(app, painted) && served;
        return served ? Now() - start : -1.0;
    };
    // The cells the system shows (the last one may show only in part) are the ones drawn.
    bool served = load() >= 0;
    RECT client{};
    GetClientRect(list, &client);
    visible = 0;
    for (RECT cell{}; SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(visible), reinterpret_cast<LPARAM>(&cell)) !=
                          LB_ERR &&
                      cell.left < client.right;)
        ++visible;

    std::vector<double> baselines, loads;
    for (int round = 0; round < rounds; ++round) {
        const double start = Now();
        const auto found = reinterpret_cast<UINT_PTR>(ExtractIconW(self, wideLibrary.c_str(), static_cast<UINT>(-1)));
        for (int i = 0; i < visible && i < static_cast<int>(found); ++i)
            if (HICON icon = ExtractIconW(self, wideLibrary.c_str(), static_cast<UINT>(i))) DestroyIcon(icon);
        baselines.push_back(Now() - start);
        const double loaded = load();
        served = served && loaded >= 0;
        loads.push_back(loaded);
    }
    editor.Hide();
    app.ProcessMessages();

    const double baseline = Median(baselines);
    const double loaded = Median(loads);
    const bool met = served && loaded <= 3 * baseline;
    std::printf("icons: a library of 1000 icons in the slot editor's icon list (%d cells visible)\n", visible);
    PrintRow("baseline: count with ExtractIconW(-1) + extract visible", baseline, rounds);
    PrintRow("the icon list: load until painted", loaded, rounds);
    std::printf("  ratio %.2f (bound 3)%s\n", loaded / baseline, served ? "" : "  (the list never finished)");
    return {"icons", met};
}

// --- keys ---

// The cost of one key through the system alone: a bare edit control in a bare window.
struct BareEdit {
    HWND window = nullptr;
    HWND edit = nullptr;
    BareEdit() {
        window = CreateWindowExW(0, L"STATIC", L"Bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 80, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 8, 8, 260, 24,
                               window, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~BareEdit() { DestroyWindow(window); }
};

double TypeInto(ui::Application& app, HWND top, HWND edit, const std::function<bool(int)>& arrived, int& typed,
                bool& served) {
    SetForegroundWindow(top);
    SetFocus(edit);
    const LRESULT end = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    served = ServeUntil(app, [] { return true; }) && served;
    const double start = Now();
    TypeKey('X');
    ++typed;
    served = ServeUntil(app, [&] { return arrived(typed); }) && served;
    return Now() - start;
}

Outcome BenchKeys(ui::Application& app, platform::System& system, int rounds) {
    constexpr int kRows = 1000;
    const std::string path = hotkeys::DefinitionsFileName(system.module.ProgramFileName());
    std::vector<hotkeys::HotkeyDefinition> rows;
    for (int i = 0; i < kRows; ++i) {
        char description[32];
        std::snprintf(description, sizeof description, "Задача %04d", i);
        // Inactive: the run registers no system-wide hotkey.
        rows.push_back({description, std::string(hotkeys::kActionNames[0]), "notepad.exe", "Ctrl+Alt+F7",
                        std::string(hotkeys::kOff)});
    }
    if (!hotkeys::SaveDefinitions(system.files, path, rows)) {
        std::printf("keys: cannot write %s\n", path.c_str());
        return {"keys", false};
    }

    bool served = true;
    std::vector<double> bare, editor;
    {
        BareEdit plain;
        hotkeys::TfrmHotkeyEdit form(app, {system, {}});
        form.Show();
        app.ProcessMessages();
        if (form.lvHotkeys.Count() != kRows) {
            std::printf("keys: the editor lists %d rows, not %d\n", form.lvHotkeys.Count(), kRows);
            DeleteFileA(path.c_str());
            return {"keys", false};
        }
        // The middle row, chosen as by a click.
        form.lvHotkeys.SetItemIndex(kRows / 2);
        form.lvHotkeysClick();
        app.ProcessMessages();
        const int row = form.CurrentRow();
        const std::string description = form.Rows()[static_cast<std::size_t>(row)].description;
        HWND list = Hwnd(form.lvHotkeys);

        int bareTyped = 0, formTyped = 0;
        for (int round = -1; round < rounds; ++round) {
            const double b = TypeInto(app, plain.window, plain.edit,
                                      [&](int typed) { return SendMessageW(plain.edit, WM_GETTEXTLENGTH, 0, 0) == typed; },
                                      bareTyped, served);
            // Arrived: the row holds the new text, and so does its line in the native list.
            const auto arrived = [&](int typed) {
                const std::string wanted = description + std::string(static_cast<std::size_t>(typed), 'x');
                if (form.Rows()[static_cast<std::size_t>(row)].description != wanted) return false;
                wchar_t text[64] = {};
                LVITEMW item{};
                item.pszText = text;
                item.cchTextMax = 64;
                SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
                return Wide(wanted) == text;
            };
            const double e = TypeInto(app, Hwnd(form), Hwnd(form.edtDescription), arrived, formTyped, served);
            if (round >= 0) {
                bare.push_back(b);
                editor.push_back(e);
            }
        }
        form.SetModified(false);  // no question about saving on the way out
        form.Hide();
        app.ProcessMessages();
    }
    DeleteFileA(path.c_str());

    const double baseline = Median(bare);
    const double typed = Median(editor);
    const bool met = served && typed <= 50;
    std::printf("keys: one character typed into the hotkey editor's description, %d rows listed\n", kRows);
    PrintRow("baseline: SendInput into a bare edit, until idle", baseline, rounds);
    PrintRow("the hotkey editor: SendInput until idle", typed, rounds);
    std::printf("  ratio %.2f; bound 50 ms%s\n", typed / baseline, served ? "" : "  (a key never arrived)");
    return {"keys", met};
}

// --- moves ---

// The text of a line of the native list, "" past its end.
std::wstring LineText(HWND list, int line) {
    wchar_t text[64] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(&item));
    return text;
}

Outcome BenchMoves(ui::Application& app, platform::System& system, int rounds) {
    constexpr int kRows = 1000;
    const std::string path = hotkeys::DefinitionsFileName(system.module.ProgramFileName());
    // "a" sorts before the others; "za" after them all.
    std::vector<hotkeys::HotkeyDefinition> rows{{"a", std::string(hotkeys::kActionNames[0]), "notepad.exe", "Ctrl+Alt+F7",
                                                 std::string(hotkeys::kOff)}};
    for (int i = 1; i < kRows; ++i) {
        char description[32];
        std::snprintf(description, sizeof description, "m%04d", i);
        rows.push_back({description, std::string(hotkeys::kActionNames[0]), "notepad.exe", "Ctrl+Alt+F7",
                        std::string(hotkeys::kOff)});
    }
    if (!hotkeys::SaveDefinitions(system.files, path, rows)) {
        std::printf("moves: cannot write %s\n", path.c_str());
        return {"moves", false};
    }

    bool served = true;
    std::vector<double> still, down, up;
    {
        hotkeys::TfrmHotkeyEdit form(app, {system, {}});
        form.Show();
        app.ProcessMessages();
        form.lvHotkeys.SetItemIndex(0);
        form.lvHotkeysClick();
        app.ProcessMessages();
        HWND top = Hwnd(form);
        HWND edit = Hwnd(form.edtDescription);
        HWND list = Hwnd(form.lvHotkeys);
        SetForegroundWindow(top);
        SetFocus(edit);
        // One key at the caret, until the row's line reads `wanted` and the queue is empty.
        const auto key = [&](WORD vk, int caret, int line, const wchar_t* wanted) {
            SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(caret), caret);
            served = ServeUntil(app, [] { return true; }) && served;
            const double start = Now();
            TypeKey(vk);
            served = ServeUntil(app, [&] { return LineText(list, line) == wanted; }) && served;
            return Now() - start;
        };
        for (int round = -1; round < rounds; ++round) {
            const double s = key('X', 1, 0, L"ax");          // stays at the top
            key(VK_BACK, 2, 0, L"a");
            const double d = key('Z', 0, kRows - 1, L"za");  // to the end
            const double u = key(VK_BACK, 1, 0, L"a");       // back to the top
            if (round >= 0) {
                still.push_back(s);
                down.push_back(d);
                up.push_back(u);
            }
        }
        served = served && form.lvHotkeys.Count() == kRows && LineText(list, 1) == L"m0001";
        form.SetModified(false);
        form.Hide();
        app.ProcessMessages();
    }
    DeleteFileA(path.c_str());

    const double baseline = Median(still);
    const double toEnd = Median(down);
    const double toTop = Median(up);
    const bool met = served && toEnd <= baseline + 50 && toTop <= baseline + 50;
    std::printf("moves: keys typed into the description of the first of %d rows\n", kRows);
    PrintRow("baseline: a key that moves nothing", baseline, rounds);
    PrintRow("a key that moves the row to the end", toEnd, rounds);
    PrintRow("a key that moves it back to the top", toTop, rounds);
    std::printf("  over the baseline %.2f and %.2f ms; bound 50 ms%s\n", toEnd - baseline, toTop - baseline,
                served ? "" : "  (a key never arrived)");
    return {"moves", met};
}

// --- tasks ---

std::string TempPath(const char* name) {
    char directory[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, directory);
    return std::string(directory) + name;
}

// A task file of `tasks` tasks, as the editor saves them.
bool WriteTaskFile(const std::string& path, int tasks) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "[Task]\r\nCount=%d\r\n", tasks);
    for (int i = 1; i <= tasks; ++i)
        std::fprintf(file,
                     "[Program%d]\r\nText=\r\nTime=%2d:%02d\r\nDescript=Task number %d\r\nFileName=C:\\windows\\notepad.exe\r\n"
                     "Directory=C:\\windows\r\nRun=every\r\nWindowsState=2\r\n",
                     i, i / 60 % 24, i % 60, i);
    return std::fclose(file) == 0;
}

// The reads the list's lines need, made directly: the count, the sections, and the time and
// description of each task.
int ReadTasksBare(const std::string& path) {
    const int count = static_cast<int>(GetPrivateProfileIntA("Task", "Count", 0, path.c_str()));
    std::vector<char> names(1 << 20);
    GetPrivateProfileSectionNamesA(names.data(), static_cast<DWORD>(names.size()), path.c_str());
    int read = 0;
    char value[1024];
    for (const char* name = names.data(); *name; name += std::strlen(name) + 1) {
        if (std::strncmp(name, "Program", 7) != 0) continue;
        GetPrivateProfileStringA(name, "Time", "", value, sizeof value, path.c_str());
        GetPrivateProfileStringA(name, "Descript", "", value, sizeof value, path.c_str());
        ++read;
    }
    return std::min(count, read);
}

// The task editor with its creation event in reach, to time the fill on its own.
struct TimedShed : scheduler::TfmShed {
    using TfmShed::TfmShed;
    void Fill() { FormCreate(); }
};

Outcome BenchTasks(ui::Application& app, platform::System& system, int rounds) {
    constexpr int kTasks = 1000;
    const std::string path = TempPath("native_lists_bench.ini");
    // The editor's own file comes only after it is shown, so showing it fills an empty list.
    const std::string editorPath = TempPath("native_lists_bench_editor.ini");
    if (!WriteTaskFile(path, kTasks)) {
        std::printf("tasks: cannot write %s\n", path.c_str());
        return {"tasks", false};
    }
    bool served = true;
    int listed = 0;
    std::vector<double> reads, fills;
    for (int round = -1; round < rounds; ++round) {
        double start = Now();
        const int read = ReadTasksBare(path);
        const double bare = Now() - start;
        if (read != kTasks) served = false;

        DeleteFileA(editorPath.c_str());
        TimedShed editor(app, nullptr, {system.profile, system.clock, system.files, [] {}, editorPath});
        editor.Show();
        app.ProcessMessages();
        if (!CopyFileA(path.c_str(), editorPath.c_str(), FALSE)) served = false;
        HWND list = Hwnd(editor.ListBox1);
        start = Now();
        editor.Fill();
        served = ServeUntil(app, [&] { return SendMessageW(list, LB_GETCOUNT, 0, 0) == kTasks; }) && served;
        const double fill = Now() - start;
        listed = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        editor.Hide();
        app.ProcessMessages();
        if (round >= 0) {
            reads.push_back(bare);
            fills.push_back(fill);
        }
    }
    DeleteFileA(path.c_str());
    DeleteFileA(editorPath.c_str());

    const double baseline = Median(reads);
    const double fill = Median(fills);
    const bool met = served && fill <= 10 * baseline;
    std::printf("tasks: the task editor filled from a file of %d tasks (%d lines listed)\n", kTasks, listed);
    PrintRow("baseline: GetPrivateProfileStringA of the listed texts", baseline, rounds);
    PrintRow("the task editor: fill until painted", fill, rounds);
    std::printf("  ratio %.2f (bound 10)%s\n", fill / baseline, served ? "" : "  (the list never finished)");
    return {"tasks", met};
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    std::vector<std::string> chosen(argv + std::min(argc, 2), argv + argc);
    const auto wanted = [&](const char* name) {
        return chosen.empty() || std::find(chosen.begin(), chosen.end(), name) != chosen.end();
    };

    ui::Application& app = testing_support::Win32Application();
    platform::win32::Win32System system;

    std::vector<Outcome> outcomes;
    if (wanted("icons")) outcomes.push_back(BenchIcons(app, system.Get(), rounds));
    if (wanted("keys")) outcomes.push_back(BenchKeys(app, system.Get(), rounds));
    if (wanted("moves")) outcomes.push_back(BenchMoves(app, system.Get(), rounds));
    if (wanted("tasks")) outcomes.push_back(BenchTasks(app, system.Get(), rounds));

    bool all = true;
    for (const Outcome& outcome : outcomes) {
        std::printf("%-6s %s\n", outcome.name, outcome.met ? "within its bound" : "OVER its bound");
        all = all && outcome.met;
    }
    return all ? 0 : 1;
}

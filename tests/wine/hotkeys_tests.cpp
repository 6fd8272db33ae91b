// The hotkey machinery against the real system under Wine: hotkey registration and delivery,
// key playback into a real edit control, the exported hook procedure, the definitions file's
// replace-in-one-step save, WinExec, and the shutdown privilege (never the shutdown itself);
// registration under the Russian layout with a combination held elsewhere, and the window
// that typed keys reach.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <string>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_edit_form.h"
#include "hotkeys/key_sequence.h"
#include "hotkeys/sys_hot_key.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/wide.h"
#include "support/fake_files.h"
#include "support/fake_hotkeys.h"
#include "support/fake_win_exec.h"
#include "wine/support/win32_app.h"
#include "support/scripted_desktop.h"

namespace {

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Runs the message loop, and the scripted timers of `app` in step with the clock, until done.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds, testing_support::ScriptedApplication* app = nullptr) {
    const DWORD start = GetTickCount();
    for (;;) {
        Pump();
        if (done()) return true;
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(10);
        if (app) app->AdvanceTime(10);
    }
}

void PressChord(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.end(); key != keys.begin();) {
        --key;
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::string ModuleDirectory() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of('\\'));
}

TEST(RealHotkeys, ACombinationIsHeldByOneRegistrationAndFiresFromInput) {
    auto system = platform::win32::CreateHotkeys();
    hotkeys::TSysHotKey first(*system);
    hotkeys::TSysHotKey second(*system);  // as another program would hold its own window
    first.SetActive(true);
    second.SetActive(true);
    const std::uint8_t key = hotkeys::KeyNumberOfCode(VK_F11);
    const std::uint8_t modifiers = hotkeys::kHotCtrl | hotkeys::kHotAlt | hotkeys::kHotShift;

    EXPECT_TRUE(first.AddHotKey(key, modifiers).Registered);
    EXPECT_FALSE(second.AddHotKey(key, modifiers).Registered);
    EXPECT_FALSE(first.AddHotKey(key, modifiers).Registered);  // a later record of the same list

    std::vector<int> pressed;
    first.OnHotKey = [&](hotkeys::TSysHotKey&, int index) { pressed.push_back(index); };
    second.OnHotKey = [&](hotkeys::TSysHotKey&, int index) { pressed.push_back(100 + index); };
    PressChord({VK_CONTROL, VK_MENU, VK_SHIFT, VK_F11});
    EXPECT_TRUE(PumpUntil([&] { return !pressed.empty(); }, 3000));
    Pump();
    EXPECT_EQ(pressed, std::vector<int>{0});

    // Once the first list lets go, the other one can have the combination.
    first.ClearHotKeys();
    second.SetActive(false);
    second.SetActive(true);
    EXPECT_TRUE(second.HotKey(0).Registered);
}

// Registered at a start with the Russian layout active: the combinations are virtual keys, not
// characters, so they take the same keys; one held by another registration is told, the others
// fire from input.
TEST(RealHotkeys, UnderTheRussianLayoutTheSameCombinationsRegisterAndATakenOneIsTold) {
    // Wine gives the layout of the user's locale, which the test runner sets to Russian.
    if (HKL russian = LoadKeyboardLayoutW(L"00000419", KLF_ACTIVATE)) ActivateKeyboardLayout(russian, 0);
    ASSERT_EQ(LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0))), 0x0419) << "run it with scripts/wine-run";
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7002, MOD_CONTROL | MOD_ALT, 'K'));  // "another program"

    platform::win32::Win32System real;
    testing_support::FakeFiles files;
    testing_support::FakeProgramExec exec;
    platform::System& r = real.Get();
    platform::System system{r.registry, r.mutexes, r.shell,   r.module,  r.clock, r.drives,
                            r.memory,   r.processes, r.icons, r.profile, r.hotkeys, r.keyboard,
                            r.session,  r.mci,     exec,      files,     r.collation, r.screen,
                            r.worker};
    files.files[hotkeys::DefinitionsFileName(r.module.ProgramFileName())] = hotkeys::EncodeDefinitions({
        {"Блокировка", "Запустить программу", "lock.exe", "Ctrl+Alt+K", "Да"},
        {"Звук", "Запустить программу", "sound.exe", "Ctrl+Alt+Z", "Да"},
        {"Почта", "Запустить программу", "mail.exe", "Ctrl+Shift+F9", "Да"},
    });
    testing_support::ScriptedApplication app;
    std::vector<std::string> told;
    hotkeys::THotkeyEngine engine(app, system, {}, {},
                                  [&](const std::string&, const std::string& text) { told.push_back(text); });
    engine.RegisterDefinitions();
    ASSERT_EQ(engine.SysHotkeys.HotKeyCount(), 3);
    EXPECT_FALSE(engine.SysHotkeys.HotKey(0).Registered);
    EXPECT_TRUE(engine.SysHotkeys.HotKey(1).Registered);
    EXPECT_TRUE(engine.SysHotkeys.HotKey(2).Registered);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("«Блокировка»: комбинацию Ctrl+Alt+K"), std::string::npos) << told[0];

    PressChord({VK_CONTROL, VK_MENU, 'Z'});
    PressChord({VK_CONTROL, VK_SHIFT, VK_F9});
    EXPECT_TRUE(PumpUntil([&] { return exec.started.size() == 2; }, 3000));
    ASSERT_EQ(exec.started.size(), 2u);
    EXPECT_EQ(exec.started[0].first, "sound.exe");
    EXPECT_EQ(exec.started[1].first, "mail.exe");
    UnregisterHotKey(nullptr, 0x7002);
}

// A top-level window with a multi-line edit that has the keyboard focus.
class TypingTarget {
public:
    TypingTarget() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DalvorenHotkeysTarget";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                  300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, 0, 0, 280, 150,
                                window_, nullptr, windowClass.hInstance, nullptr);
        SetForegroundWindow(window_);
        SetFocus(edit_);
        Pump();
    }
    ~TypingTarget() { DestroyWindow(window_); }

    std::wstring Text() const {
        wchar_t text[256] = {};
        GetWindowTextW(edit_, text, 256);
        return text;
    }
    bool Focused() const { return GetFocus() == edit_; }

private:
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
};

TEST(RealKeyPlayback, ASequenceArrivesInTheFocusedEditAsTyped) {
    TypingTarget target;
    ASSERT_TRUE(target.Focused());
    auto keyboard = platform::win32::CreateKeyboard();
    testing_support::ScriptedApplication app;
    hotkeys::TKeySender sender(*keyboard, app);

    ASSERT_EQ(sender.PlayKeySequence("Hello, World{ENTER}"), hotkeys::kPlayStarted);
    EXPECT_TRUE(sender.InProgress());
    EXPECT_TRUE(PumpUntil([&] { return target.Text() == L"Hello, World\r\n" && !sender.InProgress(); }, 5000, &app))
        << platform::win32::Narrow(target.Text());

    // Characters the layout has no key for (Cyrillic under the English layout of Xvfb, accents,
    // a character beyond the basic plane) arrive as Unicode input, among the keyed ones.
    ASSERT_EQ(sender.PlayKeySequence("ok Привет, café +ё 😀"), hotkeys::kPlayStarted);
    const std::wstring expected = L"Hello, World\r\nok Привет, café ё \U0001F600";
    EXPECT_TRUE(PumpUntil([&] { return target.Text() == expected; }, 5000, &app))
        << platform::win32::Narrow(target.Text());

    // A sequence the notation cannot read types nothing at all.
    EXPECT_EQ(sender.PlayKeySequence("ok{F13}"), hotkeys::kPlayTokenError);
    PumpUntil([] { return false; }, 2 * hotkeys::kJournalGrace, &app);
    EXPECT_EQ(target.Text(), expected);
}

// The window typed keys reach: its title, and a process of this one's own level is not above it.
// (Wine runs every process at one level and does not drop input: the refusal of an elevated
// window is tested through the seam.)
TEST(RealKeyPlayback, TheForegroundTargetIsNamedAndNotAboveThisProcess) {
    TypingTarget target;
    auto keyboard = platform::win32::CreateKeyboard();
    const platform::KeyTarget foreground = keyboard->ForegroundTarget();
    EXPECT_EQ(foreground.title, "target");
    EXPECT_FALSE(foreground.higherIntegrity);
}

// A focused window that records the key-down messages it gets: key, system or not, extended
// flag (bit 24 of lParam).
class KeyRecorder {
public:
    struct Key {
        WPARAM key;
        bool system;
        bool extended;
        bool operator==(const Key&) const = default;
    };
    KeyRecorder() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Proc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DalvorenKeyRecorder";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                  200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
        SetForegroundWindow(window_);
        SetFocus(window_);
        Pump();
    }
    ~KeyRecorder() { DestroyWindow(window_); }
    static std::vector<Key>& Keys() {
        static std::vector<Key> keys;
        return keys;
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
            Keys().push_back({wParam, message == WM_SYSKEYDOWN, (lParam & (1 << 24)) != 0});
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HWND window_ = nullptr;
};

// The real injection path: a Ctrl and an Alt combination, navigation keys (which live on the
// extended part of the keyboard and must say so) and an F key.
TEST(RealKeyPlayback, InjectedKeysKeepTheirModifiersAndTheExtendedFlag) {
    KeyRecorder recorder;
    KeyRecorder::Keys().clear();
    auto keyboard = platform::win32::CreateKeyboard();
    testing_support::ScriptedApplication app;
    hotkeys::TKeySender sender(*keyboard, app);
    ASSERT_EQ(sender.PlayKeySequence("^a%b{HOME}+{LEFT}{DEL}{F5}"), hotkeys::kPlayStarted);
    PumpUntil([&] { return !sender.InProgress() && KeyRecorder::Keys().size() >= 10; }, 5000, &app);
    PumpUntil([] { return false; }, 200, &app);
    using Key = KeyRecorder::Key;
    const std::vector<Key> expected = {
        {VK_CONTROL, false, false}, {'A', false, false},                          // ^a
        {VK_MENU, true, false},     {'B', true, false},                           // %b: system keys
        {VK_HOME, false, true},                                                   // {HOME}
        {VK_SHIFT, false, false},   {VK_LEFT, false, true},                       // +{LEFT}
        {VK_DELETE, false, true},                                                 // {DEL}
        {VK_F5, false, false},                                                    // {F5}
    };
    EXPECT_EQ(KeyRecorder::Keys(), expected);
}

TEST(RealKeyPlayback, TheExportedHookProcedurePlaysTheListAndTheCancelEndsIt) {
    auto keyboard = platform::win32::CreateKeyboard();
    testing_support::ScriptedApplication app;
    hotkeys::TKeySender sender(*keyboard, app);
    const auto playback = reinterpret_cast<HOOKPROC>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(nullptr), "Playback")));
    ASSERT_NE(playback, nullptr);

    // As the system drives a journal that works.
    ASSERT_EQ(sender.PlayKeySequence("%a"), hotkeys::kPlayStarted);
    std::vector<EVENTMSG> played;
    for (int i = 0; i < 4; ++i) {
        EVENTMSG event{};
        EXPECT_EQ(playback(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event)), 0);
        played.push_back(event);
        EXPECT_EQ(playback(HC_SKIP, 0, 0), 0);
    }
    // After the last one the sender plays on until the loop's next turn, then it is idle.
    EXPECT_TRUE(sender.InProgress());
    app.AdvanceTime(1);
    EXPECT_FALSE(sender.InProgress());
    const UINT expected[][2] = {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'A'}, {WM_SYSKEYUP, 'A'}, {WM_SYSKEYUP, VK_MENU}};
    for (std::size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].message, expected[i][0]) << i;
        EXPECT_EQ(played[i].paramL, expected[i][1]) << i;
        EXPECT_EQ(played[i].paramH, MapVirtualKeyA(expected[i][1], MAPVK_VK_TO_VSC)) << i;
        EXPECT_EQ(played[i].hwnd, nullptr) << i;
    }

    // The system's cancel, a thread message, returns the player to idle.
    ASSERT_EQ(sender.PlayKeySequence("abc"), hotkeys::kPlayStarted);
    PostThreadMessageW(GetCurrentThreadId(), WM_CANCELJOURNAL, 0, 0);
    Pump();
    EXPECT_FALSE(sender.InProgress());
    EXPECT_EQ(sender.PlayKeySequence("d"), hotkeys::kPlayStarted);
    EXPECT_TRUE(sender.InProgress());
}

class RealFiles : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = std::wstring(temp) + L"dalvoren-hotkeys-" + std::to_wstring(GetCurrentProcessId());
        folder_ = root_ + L"\\Горячие";
        ASSERT_TRUE(CreateDirectoryW(root_.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
        path_ = platform::win32::Narrow(folder_) + "\\dalvoren.hkd";
        files_ = platform::win32::CreateFiles();
    }
    void TearDown() override {
        for (const std::wstring& name : Listing()) DeleteFileW((folder_ + L"\\" + name).c_str());
        RemoveDirectoryW(folder_.c_str());
        RemoveDirectoryW(root_.c_str());
    }

    std::vector<std::wstring> Listing() const {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return names;
        do {
            if (found.cFileName[0] != L'.') names.push_back(found.cFileName);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return names;
    }

    std::wstring root_;
    std::wstring folder_;
    std::string path_;
    std::unique_ptr<platform::Files> files_;
};

TEST_F(RealFiles, ASaveReplacesTheFileWholeOrNotAtAll) {
    EXPECT_FALSE(files_->ReadWhole(path_).has_value());
    const std::vector<hotkeys::HotkeyDefinition> rows = {
        {"Калькулятор", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"},
        {"Окно", "Показать", "", "F12", "Нет"},
    };
    ASSERT_TRUE(hotkeys::SaveDefinitions(*files_, path_, rows));
    EXPECT_EQ(files_->ReadWhole(path_), hotkeys::EncodeDefinitions(rows));
    EXPECT_EQ(hotkeys::LoadDefinitions(*files_, path_), rows);

    const std::string binary("\x00\x1A\r\n\xFF", 5);
    ASSERT_TRUE(files_->ReplaceWhole(path_, binary));
    EXPECT_EQ(files_->ReadWhole(path_), binary);
    EXPECT_EQ(Listing(), std::vector<std::wstring>{L"dalvoren.hkd"});  // no temporary file left

    // The file is held open without sharing: the save fails and the old bytes stay whole.
    HANDLE held = CreateFileW((folder_ + L"\\dalvoren.hkd").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(hotkeys::SaveDefinitions(*files_, path_, rows));
    CloseHandle(held);
    EXPECT_EQ(files_->ReadWhole(path_), binary);
    EXPECT_EQ(Listing(), std::vector<std::wstring>{L"dalvoren.hkd"});

    EXPECT_FALSE(files_->ReplaceWhole(platform::win32::Narrow(folder_) + "\\missing\\dalvoren.hkd", binary));
}

// A draft is removed once taken back: gone or never there both leave no file; a file that cannot
// be removed says so and stays.
TEST_F(RealFiles, RemovingLeavesNoFileOrSaysWhy) {
    ASSERT_TRUE(files_->ReplaceWhole(path_, "draft"));
    EXPECT_TRUE(files_->Remove(path_));
    EXPECT_FALSE(files_->FileExists(path_));
    EXPECT_TRUE(files_->Remove(path_));
    EXPECT_TRUE(files_->Remove(platform::win32::Narrow(folder_) + "\\missing\\dalvoren.hkd"));

    ASSERT_TRUE(files_->ReplaceWhole(path_, "held"));
    HANDLE held = CreateFileW((folder_ + L"\\dalvoren.hkd").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(files_->Remove(path_));
    EXPECT_FALSE(files_->LastFailure().empty());
    CloseHandle(held);
    EXPECT_EQ(files_->ReadWhole(path_), "held");
    EXPECT_TRUE(files_->Remove(path_));
    EXPECT_TRUE(Listing().empty());
}

TEST(RealActions, WinExecStartsTheWholeCommandLineShown) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string out = std::string(temp) + "hotkeys-probe-" + std::to_string(GetCurrentProcessId()) + ".txt";
    DeleteFileA(out.c_str());
    std::string commandLine = "\"";
    commandLine += ModuleDirectory() + "\\hotkeys_probe.exe\" record \"" + out + "\" one \"two three\"";
    auto exec = platform::win32::CreateProgramExec();
    EXPECT_GT(exec->WinExec(commandLine, platform::kSwShow), 31u);
    ASSERT_TRUE(PumpUntil([&] { return GetFileAttributesA(out.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000));
    std::ifstream in(out);
    std::stringstream record;
    record << in.rdbuf();
    in.close();
    DeleteFileA(out.c_str());
    EXPECT_EQ(record.str(), "commandline=" + commandLine + "\nshow=5\n");
}

TEST(RealActions, TheShutdownPrivilegeCanBeEnabledAndTheCdCommandReturns) {
    // Only the privilege: the real ExitWindowsEx would end the session.
    EXPECT_TRUE(platform::win32::CreateSession()->EnableShutdownPrivilege());

    auto mci = platform::win32::CreateMci();
    const DWORD start = GetTickCount();
    mci->SendString(hotkeys::kCdDoorOpen, 0);  // no CD audio device here: an error code, quickly
    EXPECT_LT(GetTickCount() - start, 10000u);
}

// The editor on the real backend and the real hotkey registration: a combination that another
// program holds is refused with the message box, and the check box the user clicked goes back.
// The CD door's command waits until the door has moved: it is sent from the worker, naming the
// editor's window as its callback window, and the editor's thread goes on meanwhile.
TEST(RealEditor, TheCdDoorCommandGoesFromTheWorkerWithTheEditorsWindow) {
    struct RecordingMci : platform::Mci {
        unsigned long SendString(const std::string& command, std::uintptr_t callbackWindow) override {
            sent = command;
            window = callbackWindow;
            Sleep(300);  // the door moving
            thread = GetCurrentThreadId();
            return 266;
        }
        std::string sent;
        std::uintptr_t window = 0;
        std::atomic<DWORD> thread{0};
    } mci;
    ui::Application& app = testing_support::Win32Application();
    platform::win32::Win32System real;
    testing_support::FakeFiles files;
    platform::System& r = real.Get();
    platform::System system{r.registry, r.mutexes, r.shell,   r.module,  r.clock, r.drives,
                            r.memory,   r.processes, r.icons, r.profile, r.hotkeys, r.keyboard,
                            r.session,  mci,       r.exec,    files,     r.collation, r.screen,
                            r.worker};
    hotkeys::TfrmHotkeyEdit editor(app, {system, {}});
    editor.CreateWindowHandle();
    const DWORD start = GetTickCount();
    editor.ToggleCdDoor();
    EXPECT_LT(GetTickCount() - start, 100u) << "the editor's thread waited for the door";
    EXPECT_TRUE(editor.CdDoorOpen());
    ASSERT_TRUE(PumpUntil([&] { return mci.thread != 0; }, 3000));
    Pump();
    EXPECT_EQ(mci.sent, hotkeys::kCdDoorOpen);
    EXPECT_EQ(mci.window, reinterpret_cast<std::uintptr_t>(editor.Peer()->NativeHandle()));
    EXPECT_NE(mci.window, 0u);
    EXPECT_NE(mci.thread, GetCurrentThreadId());
}

TEST(RealEditor, ACombinationHeldElsewhereIsRefusedAndTheCheckBoxGoesBack) {
    ASSERT_TRUE(RegisterHotKey(nullptr, 0x7001, MOD_CONTROL | MOD_ALT, VK_F7));  // "another program"
    ui::Application& app = testing_support::Win32Application();
    platform::win32::Win32System real;
    testing_support::FakeFiles files;  // nothing is written beside the test program
    platform::System& r = real.Get();
    platform::System system{r.registry, r.mutexes, r.shell,   r.module,  r.clock, r.drives,
                            r.memory,   r.processes, r.icons, r.profile, r.hotkeys, r.keyboard,
                            r.session,  r.mci,     r.exec,    files,     r.collation, r.screen,
                            r.worker};
    hotkeys::TfrmHotkeyEdit editor(app, {system, {}});
    editor.Show();
    Pump();
    const auto window = [](ui::Control& control) { return static_cast<HWND>(control.Peer()->NativeHandle()); };
    const auto click = [&](ui::Control& box) { SendMessageW(window(box), BM_CLICK, 0, 0); };

    // The user picks F7 from the list, then ticks Ctrl: both are free.
    HWND keys = window(editor.cboHotkey);
    SendMessageW(keys, CB_SETCURSEL, static_cast<WPARAM>(editor.cboHotkey.IndexOf("F7")), 0);
    SendMessageW(GetParent(keys), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(keys), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(keys));
    click(editor.chkCtrl);
    EXPECT_EQ(editor.Rows()[0].combination, "Ctrl+F7");

    // Alt makes the held combination: the box comes up over the editor and is answered.
    std::atomic<bool> stop{false};
    std::wstring boxText;
    std::thread watcher([&] {
        while (!stop) {
            HWND box = FindWindowW(L"#32770", nullptr);
            if (box && IsWindowVisible(box)) {
                wchar_t text[256] = {};
                GetDlgItemTextW(box, 0xFFFF, text, 256);
                boxText = text;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(20);
        }
    });
    click(editor.chkAlt);
    stop = true;
    watcher.join();
    EXPECT_EQ(platform::win32::Narrow(boxText), hotkeys::kInUseElsewhere);
    EXPECT_EQ(editor.Rows()[0].combination, "Ctrl+F7");
    EXPECT_FALSE(editor.chkAlt.Checked());
    EXPECT_EQ(SendMessageW(window(editor.chkAlt), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageW(window(editor.chkCtrl), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(editor.SysHotkeys.HotKeyCount(), 0);  // the trial is taken back
    UnregisterHotKey(nullptr, 0x7001);
}

}  // namespace

// The drive and memory seams and the gauge's drawing against the real system under Wine.
#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "monitors/auto_run_entry.h"
#include "monitors/disk_monitor.h"
#include "monitors/my_gauges.h"
#include "monitors/options_form.h"
#include "platform/win32/win32_system.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "shared/settings_store.h"
#include "ui/win32/gdi_canvas.h"
#include "wine/support/win32_app.h"
#include "support/scripted_desktop.h"

namespace {

// Runs the message loop (the worker's answers come through it) until done.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds = 5000) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done()) return true;
        if (GetTickCount() - start > milliseconds) return false;
        Sleep(5);
    }
}

// --- the worker --------------------------------------------------------------------------------

// A job that hangs holds its own thread only; answers come on the thread that asked, in order.
TEST(RealWorker, AHangingJobHoldsUpNoOtherAndAnswersComeOnTheAskingThread) {
    auto worker = platform::win32::CreateWorker();
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const DWORD uiThread = GetCurrentThreadId();
    std::vector<std::string> answers;
    DWORD hungThread = 0;
    worker->Post([&] { hungThread = GetCurrentThreadId(); WaitForSingleObject(release, 10000); },
                 [&] { answers.push_back("hung"); });
    const DWORD start = GetTickCount();
    std::vector<DWORD> answeredOn;
    for (int i = 0; i < 3; ++i)
        worker->Post([] {}, [&, i] {
            answers.push_back(std::to_string(i));
            answeredOn.push_back(GetCurrentThreadId());
        });
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 3; }, 3000));
    EXPECT_LT(GetTickCount() - start, 1500u) << "queued behind the hanging job";
    EXPECT_EQ(answers, (std::vector<std::string>{"0", "1", "2"}));
    for (const DWORD thread : answeredOn) EXPECT_EQ(thread, uiThread);
    EXPECT_NE(hungThread, uiThread);
    SetEvent(release);
    ASSERT_TRUE(PumpUntil([&] { return answers.size() == 4; }, 3000));
    EXPECT_EQ(answers.back(), "hung");
    CloseHandle(release);
}

// --- drives and memory -------------------------------------------------------------------------

std::uint64_t FreeMegabytesNow(char letter) {
    // The root is given as "C:\" with its backslash, because "C:" alone would mean the current
    // directory on that drive.
    const std::wstring root{static_cast<wchar_t>(letter), L':', L'\\'};
    ULARGE_INTEGER available{}, total{}, totalFree{};
    // A failed query gives 0, so the caller cannot tell an unreadable drive from a full one.
    if (!GetDiskFreeSpaceExW(root.c_str(), &available, &total, &totalFree)) return 0;
    // Decimal megabytes, with the rest dropped: 12,345,678,901 bytes give 12345. The figure is
    // what this user may still write, which a quota can make smaller than the volume's whole free
    // space.
    return available.QuadPart / 1'000'000;
}

TEST(RealDrives, ThePrefixDrivesAreListedWithTheirFreeSpace) {
    auto drives = platform::win32::CreateDrives();
    auto shell = platform::win32::CreateShell();
    auto worker = platform::win32::CreateWorker();
    testing_support::ScriptedApplication app;
    ui::ListBox list(nullptr, "SrcList");
    ui::PopupMenu menu(app, "PopupMenu2");
    ui::Timer timer(app, "Disk", 10000, false);
    monitors::DiskMonitor monitor(app, list, menu, timer, *drives, *worker, *shell, {});
    monitor.FillDriveList();
    ASSERT_TRUE(PumpUntil([&] { return !list.Items().empty(); }));
    monitor.DiskTimer();
    ASSERT_TRUE(PumpUntil([&] {
        for (const std::string& line : list.Items())
            if (!line.ends_with(" Мб")) return false;
        return true;
    }));

    // A default prefix has C: (its drive_c) and Z: (the root of the Linux file system), both fixed.
    const std::string watched = monitor.WatchedDrives();
    EXPECT_NE(watched.find('C'), std::string::npos) << watched;
    ASSERT_EQ(list.Items().size(), watched.size());
    for (std::size_t i = 0; i < watched.size(); ++i) {
        const char letter = watched[i];
        const std::wstring root{static_cast<wchar_t>(letter), L':', L'\\'};
        const UINT type = GetDriveTypeW(root.c_str());
        EXPECT_TRUE(type == DRIVE_FIXED || type == DRIVE_REMOTE) << letter;
        EXPECT_EQ(monitors::DriveTypeName(*drives, letter), type == DRIVE_FIXED ? "Fixed" : "Remote");

        // "C : 12345 Мб"; the machine is shared, so allow for files written meanwhile.
        const std::string& line = list.Items()[i];
        const std::string prefix = std::string(1, letter) + " : ";
        ASSERT_TRUE(line.starts_with(prefix) && line.ends_with(" Мб")) << line;
        const std::uint64_t shown = std::stoull(line.substr(prefix.size()));
        const std::uint64_t now = FreeMegabytesNow(letter);
        EXPECT_LE(shown > now ? shown - now : now - shown, 256u) << line << " against " << now;
    }

    // The total of a volume above 4 GB is not capped at 32 bits of bytes.
    ULARGE_INTEGER available{}, total{}, totalFree{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(L"C:\\", &available, &total, &totalFree));
    EXPECT_EQ(monitors::TotalMegabytes(*drives, 'C'), total.QuadPart / 1'000'000);
    if (total.QuadPart > (std::uint64_t{1} << 32)) {
        EXPECT_GT(monitors::TotalMegabytes(*drives, 'C'), 4295u);
    }
}

// A letter without a drive must give a type text and two zeros, not an error.
TEST(RealDrives, AMissingDriveReadsZero) {
    auto drives = platform::win32::CreateDrives();
    char letter = 0;
    // Tries U down to D and stops at the first letter without a root: with U in use and T free,
    // letter becomes 'T'. It stays 0 when all of these are taken, which the assertion below
    // reports.
    for (char c = 'U'; c >= 'D' && !letter; --c)
        if (GetDriveTypeA((std::string(1, c) + ":\\").c_str()) == DRIVE_NO_ROOT_DIR) letter = c;
    ASSERT_NE(letter, 0) << "every letter is in use";
    EXPECT_EQ(monitors::DriveTypeName(*drives, letter), "Path does not exists");
    EXPECT_EQ(monitors::FreeMegabytes(*drives, letter), 0u);
    EXPECT_EQ(monitors::TotalMegabytes(*drives, letter), 0u);
}

// The totals are compared exactly with the system's own call. Free memory moves between the two
// calls, so it is held to a range instead.
TEST(RealMemory, TheFourFiguresAreTheSystemsIn64Bits) {
    auto memory = platform::win32::CreateMemoryInfo();
    const platform::MemoryStatus status = memory->GetStatus();
    MEMORYSTATUSEX expected{};
    // GlobalMemoryStatusEx fails unless the structure's size is filled in beforehand.
    expected.dwLength = sizeof expected;
    ASSERT_TRUE(GlobalMemoryStatusEx(&expected));
    EXPECT_EQ(status.totalPhys, expected.ullTotalPhys);
    EXPECT_EQ(status.totalPageFile, expected.ullTotalPageFile);
    EXPECT_GT(status.availPhys, 0u);
    EXPECT_LE(status.availPhys, status.totalPhys);
}

// --- the start-with-Windows entry in the real Run keys ---------------------------------------------

constexpr const wchar_t* kRunKeyW = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

// The "Dalvoren" value of a Run key, read with the plain API; empty when absent.
std::wstring RunEntry(HKEY root) {
    // The buffer starts zeroed and the call is offered one character less than its 512, so the
    // last one stays a terminating null. A longer value makes the read fail and counts as absent.
    wchar_t data[512] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    // Every value type is accepted here, so an entry stored with a wrong type fails the check on
    // the next line instead of passing for a missing one.
    if (RegGetValueW(root, kRunKeyW, L"Dalvoren", RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS) return {};
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    return data;
}

// Clears the value under both roots. A key that cannot be opened is passed over and the result of
// the deletion is ignored, as the value is often not there.
void RemoveRunEntries() {
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(root, kRunKeyW, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, L"Dalvoren");
            RegCloseKey(key);
        }
    }
}

// While it lives, the machine-wide Run key may only be read, as for a user without
// administrator rights (Wine checks key access against the key's DACL); the old DACL comes back.
class MachineRunKeyReadOnly {
public:
    // The handle is opened with WRITE_DAC before the rights are cut and stays open for the
    // object's life. Access is checked when a key is opened, so the destructor can still restore
    // the old list through this handle while new requests to write are refused.
    MachineRunKeyReadOnly() {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKeyW, 0, nullptr, 0, KEY_READ | READ_CONTROL | WRITE_DAC,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        key_ = key;
        // oldDacl_ points into the memory of oldDescriptor_; it is not a block of its own and must
        // not be freed separately.
        GetSecurityInfo(key_, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION, nullptr, nullptr, &oldDacl_, nullptr,
                        &oldDescriptor_);
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        // The SID of Everyone, so the entry built from it covers whichever account runs the tests.
        AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone_);
        EXPLICIT_ACCESSW access{};
        access.grfAccessPermissions = KEY_READ;
        // The list is built from this one entry, with no old list to merge into. Reading is
        // granted to everyone, and whatever is not granted, writing included, is refused.
        access.grfAccessMode = SET_ACCESS;
        access.grfInheritance = NO_INHERITANCE;
        access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
        // With TRUSTEE_IS_SID the name field carries a pointer to the SID, hence the cast to a
        // string pointer.
        access.Trustee.ptstrName = static_cast<LPWSTR>(everyone_);
        EXPECT_EQ(SetEntriesInAclW(1, &access, nullptr, &readOnly_), static_cast<DWORD>(ERROR_SUCCESS));
        // The protected flag keeps entries of the parent key from being inherited; without it they
        // could bring the right to write back in.
        EXPECT_EQ(SetSecurityInfo(key_, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                  nullptr, nullptr, readOnly_, nullptr),
                  static_cast<DWORD>(ERROR_SUCCESS));
    }
    // The old list goes back first, while the descriptor that holds it is still allocated, and
    // inheritance is allowed again. The SID came from AllocateAndInitializeSid and so needs
    // FreeSid, where the other two blocks need LocalFree.
    ~MachineRunKeyReadOnly() {
        SetSecurityInfo(key_, SE_REGISTRY_KEY, DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION,
                        nullptr, nullptr, oldDacl_, nullptr);
        LocalFree(readOnly_);
        LocalFree(oldDescriptor_);
        FreeSid(everyone_);
        RegCloseKey(key_);
    }
    // A copy would restore the rights and free the same blocks a second time.
    MachineRunKeyReadOnly(const MachineRunKeyReadOnly&) = delete;
    MachineRunKeyReadOnly& operator=(const MachineRunKeyReadOnly&) = delete;

private:
    HKEY key_ = nullptr;
    PACL oldDacl_ = nullptr;
    PSECURITY_DESCRIPTOR oldDescriptor_ = nullptr;
    PSID everyone_ = nullptr;
    PACL readOnly_ = nullptr;
};

// Each test starts and ends without the entry under either root, so a value left by a broken run
// cannot decide a result, and none stays behind to start the test program at logon.
struct RealRunKeys : ::testing::Test {
    void SetUp() override { RemoveRunEntries(); }
    void TearDown() override { RemoveRunEntries(); }

    std::unique_ptr<platform::Registry> registry = platform::win32::CreateRegistry();
    std::unique_ptr<platform::Module> module = platform::win32::CreateModule();

    // Makes an entry set up for the running program without writing it: the first test expects
    // EntryExists to be false straight afterwards. The path is quoted so that blanks in it do not
    // split the command line.
    std::unique_ptr<monitors::AutoRunEntry> Entry() {
        auto entry = std::make_unique<monitors::AutoRunEntry>(*registry);
        entry->SetAutoRegister(false);
        entry->SetAppItemName(monitors::kAutoRunItemName);
        entry->SetAppName(monitors::QuotedProgramPath(module->ProgramFileName()));
        return entry;
    }
};

// Walks one entry through its life: absent, registered, refused a second time, removed. The
// registry is read with RunEntry after each change, so the class is not merely checked against its
// own answers.
TEST_F(RealRunKeys, TheEntryGoesMachineWideAndNamesThisProgram) {
    auto entry = Entry();
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // The expected value is built from GetModuleFileNameW, apart from the module object that Entry
    // uses.
    const std::wstring expected = L"\"" + std::wstring(self) + L"\"";
    EXPECT_NE(expected.find(L"wine_monitors_tests.exe"), std::wstring::npos) << "not the running program's name";

    EXPECT_FALSE(entry->EntryExists());
    EXPECT_TRUE(entry->RegisterEntry());
    EXPECT_EQ(RunEntry(HKEY_LOCAL_MACHINE), expected);
    // An empty text is RunEntry's answer for an absent value: nothing may reach the user's key
    // when the machine's key took the entry.
    EXPECT_EQ(RunEntry(HKEY_CURRENT_USER), L"");
    EXPECT_FALSE(entry->RegisterEntry());  // there already: left as it is
    EXPECT_TRUE(entry->UnregisterEntry());
    EXPECT_EQ(RunEntry(HKEY_LOCAL_MACHINE), L"");
    EXPECT_FALSE(entry->EntryExists());
}

// Two situations under a read-only machine key: with no entry anywhere, registering falls back to
// the user's key; with a machine entry in place, it changes nothing. The inner block ends the
// first restriction, so that the machine entry for the second can be written.
TEST_F(RealRunKeys, WithoutRightsToTheMachineKeyTheUsersKeyIsUsed) {
    {
        MachineRunKeyReadOnly readOnly;
        HKEY probe = nullptr;
        // Proves that the restriction holds. If the key could still be opened for writing, the
        // entry would go machine-wide and the fallback would not be tested.
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kRunKeyW, 0, KEY_ALL_ACCESS, &probe), ERROR_ACCESS_DENIED);

        auto entry = Entry();
        EXPECT_TRUE(entry->RegisterEntry());
        EXPECT_EQ(RunEntry(HKEY_LOCAL_MACHINE), L"");
        EXPECT_EQ(RunEntry(HKEY_CURRENT_USER).front(), L'"');
        EXPECT_TRUE(entry->EntryExists());
        EXPECT_TRUE(entry->UnregisterEntry());
        EXPECT_FALSE(entry->EntryExists());
    }
    // A machine entry that this user may read but not remove stays, and is seen.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kRunKeyW, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The path differs from the running program's, so finding this entry shows that EntryExists
    // does not depend on the path matching.
    const std::wstring old = L"\"C:\\old\\dalvoren.exe\"";
    // The size is in bytes and counts the terminating null: 21 characters and the null make 22 * 2
    // = 44 bytes.
    RegSetValueExW(key, L"Dalvoren", 0, REG_SZ, reinterpret_cast<const BYTE*>(old.c_str()),
                   static_cast<DWORD>((old.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    // Taken after the old entry is written, since the write would be refused afterwards. It is
    // released at the end of the body, before TearDown, which needs the right to write to remove
    // the entry.
    MachineRunKeyReadOnly readOnly;
    auto entry = Entry();
    EXPECT_TRUE(entry->EntryExists());
    // Neither call may report success or touch a key: the old value stays as written and no second
    // entry appears for the user.
    EXPECT_FALSE(entry->RegisterEntry());
    EXPECT_FALSE(entry->UnregisterEntry());
    EXPECT_EQ(RunEntry(HKEY_LOCAL_MACHINE), old);
    EXPECT_EQ(RunEntry(HKEY_CURRENT_USER), L"");
}

// --- the monitor settings window on the real drives ------------------------------------------------

std::wstring NativeText(HWND window) {
    // Holds up to 255 characters and the null; a longer text is cut, and a window without text
    // gives an empty string.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

TEST(RealOptionsWindow, TheDriveBoxAndTheDiskThresholdOnTheRealDrives) {
    constexpr const char* kTestKey = "Software\\DalvorenTests\\Options";
    platform::win32::Win32System system;
    ui::Application& app = testing_support::Win32Application();
    app.SetTitle("Dalvoren");
    {
        shared::SettingsStore store(system.Get().registry, kTestKey);
        store.WriteNumber("z", 123);
        monitors::TfmOptions window(app, nullptr,
                                    {system.Get().registry, system.Get().memory, system.Get().drives,
                                     system.Get().worker, system.Get().module.ProgramFileName(),
                                     [&] { return &store; }, {}});
        window.Create();
        window.Show();
        // The size comes from the worker: the slider is enabled when it has.
        ASSERT_TRUE(PumpUntil([&] { return window.trMg.Enabled(); }));

        // Starts on the current directory's drive, with that drive's size as the slider's end.
        wchar_t directory[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, directory);
        const char current = static_cast<char>(directory[0] | 0x20);
        EXPECT_EQ(window.DCB.Drive(), current);
        const std::uint64_t size = monitors::TotalMegabytes(system.Get().drives, current);
        HWND slider = static_cast<HWND>(window.trMg.Peer()->NativeHandle());
        EXPECT_EQ(NativeText(static_cast<HWND>(window.lbMaxMg.Peer()->NativeHandle())), std::to_wstring(size));
        EXPECT_EQ(static_cast<std::uint64_t>(SendMessageW(slider, TBM_GETRANGEMAX, 0, 0)), size);

        // The user picks z: in the native box (Z: is the root of the Linux file system here).
        HWND box = static_cast<HWND>(window.DCB.Peer()->NativeHandle());
        int zIndex = -1;
        for (int i = 0; i < window.DCB.Count(); ++i)
            if (window.DCB.Items()[static_cast<std::size_t>(i)].starts_with("z:")) zIndex = i;
        ASSERT_GE(zIndex, 0);
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(zIndex), 0);
        SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        const std::uint64_t zSize = monitors::TotalMegabytes(system.Get().drives, 'z');
        ASSERT_TRUE(PumpUntil([&] { return window.lbMaxMg.Caption() == std::to_string(zSize); }));
        EXPECT_EQ(window.DCB.Drive(), 'z');
        EXPECT_TRUE(window.trMg.Enabled());
        ASSERT_GT(zSize, 500u);
        EXPECT_EQ(NativeText(static_cast<HWND>(window.lbMaxMg.Peer()->NativeHandle())), std::to_wstring(zSize));
        EXPECT_EQ(NativeText(static_cast<HWND>(window.Edit1.Peer()->NativeHandle())), L"123");
        EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 123);

        // Typed into the native edit: the slider follows and the threshold is stored at once.
        SetWindowTextW(static_cast<HWND>(window.Edit1.Peer()->NativeHandle()), L"456");
        app.ProcessMessages();
        EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 456);
        EXPECT_EQ(store.ReadText("z"), "456");
        EXPECT_EQ(NativeText(static_cast<HWND>(window.Peer()->NativeHandle())), L"Настройки");
    }
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\DalvorenTests");
}

// --- the gauge painted into a memory DC ----------------------------------------------------------

// A 32-bit top-down DIB section in a memory DC, filled with a colour the gauge never uses.
class Surface {
public:
    // A surface of width by height pixels whose memory the tests read directly. The bitmap owns
    // that memory, so bits_ is valid as long as the bitmap is.
    Surface(int width, int height) : width_(width), height_(height) {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first, so pixel (x, y) is at y * width + x. Rows of
        // 32-bit pixels need no padding, which keeps that formula true for every width.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint32_t*>(bits);
        // The bitmap that came with the DC is kept, because the destructor has to select it back:
        // one still selected into a DC cannot be deleted.
        old_ = SelectObject(dc_, bitmap_);
        // Magenta marks the pixels that no drawing has touched.
        for (int i = 0; i < width * height; ++i) bits_[i] = 0x00FF00FF;
    }
    ~Surface() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // The canvas takes the size of the surface and not the gauge's bounds, which lets a test paint
    // a gauge larger than it was designed.
    void Paint(monitors::TMyGauges& gauge) {
        ui::win32::GdiCanvas canvas(dc_, RECT{0, 0, width_, height_});
        gauge.Paint(canvas);
        // GDI may hold drawing calls back in a batch; they must be carried out before the pixels
        // are read from memory.
        GdiFlush();
    }
    // 0x00RRGGBB, as the DIB holds it.
    std::uint32_t At(int x, int y) const { return bits_[y * width_ + x]; }
    std::vector<std::uint32_t> Pixels() const { return {bits_, bits_ + width_ * height_}; }

private:
    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
    std::uint32_t* bits_ = nullptr;
};

// A COLORREF has red in its lowest byte, while the DIB has blue there, so the two change places:
// red 0x30, green 0x60, blue 0x90 gives 0x00306090.
std::uint32_t Pixel(ui::Color color) {
    const COLORREF ref = ui::win32::GdiCanvas::ToColorRef(color);
    return (std::uint32_t{GetRValue(ref)} << 16) | (std::uint32_t{GetGValue(ref)} << 8) | GetBValue(ref);
}

// Differs from the bar's blue, the white background and the black frame, so a pixel in the
// control's own colour can be told from all three.
constexpr ui::Color kFace = ui::Color::Rgb(0x30, 0x60, 0x90);

// Each row of the table adjusts a fresh gauge, paints it and compares chosen pixels. In the first,
// the frame takes the outermost pixels and the 50 % edge falls between columns 68 and 69.
TEST(GaugePaint, PixelsOfTheKinds) {
    struct Probe {
        int x, y;
        ui::Color color;
    };
    struct Case {
        const char* what;
        int width, height;
        std::function<void(monitors::TMyGauges&)> setUp;
        std::vector<Probe> probes;
    };
    const ui::Color blue = ui::colors::Blue, white = ui::colors::White, black = ui::colors::Black;
    const Case cases[] = {
        {"horizontal bar with frame at 50 %",
         140,
         16,
         [](monitors::TMyGauges& g) { g.SetProgress(50); },
         {{0, 0, black},
          {139, 15, black},
          {70, 0, black},
          {0, 8, black},
          {1, 1, blue},
          {68, 14, blue},
          {69, 1, white},
          {138, 14, white}}},
        {"vertical bar without frame at 100 %: the top row stays",
         140,
         16,
         [](monitors::TMyGauges& g) {
             // A vertical bar grows from the bottom. Even at 100 % it starts at row 1, so row 0
             // keeps the white background and rows 1 to 15 are filled.
             g.SetKind(monitors::TGaugeKind::gkVerticalBar);
             g.SetBorderStyle(monitors::TBorderStyle::bsNone);
             g.SetProgress(100);
         },
         {{0, 0, white}, {139, 0, white}, {0, 1, blue}, {139, 15, blue}}},
        {"pie with frame at 25 %: the upper right quarter",
         100,
         100,
         [](monitors::TMyGauges& g) {
             // The circle's centre is near (50, 50). (75, 25) is about 35 pixels away and inside
             // it; (3, 3) is about 66 away, so it shows the control's colour, though still within
             // the frame.
             g.SetKind(monitors::TGaugeKind::gkPie);
             g.SetProgress(25);
         },
         {{0, 0, black}, {3, 3, kFace}, {75, 25, blue}, {25, 25, white}, {25, 75, white}, {75, 75, white}}},
    };
    for (const Case& c : cases) {
        monitors::TMyGauges gauge(nullptr, "gauge");
        gauge.SetBounds({0, 0, c.width, c.height});
        gauge.SetForeColor(blue);
        gauge.SetColor(kFace);
        // The text would change the pixels it covers, and the probes expect plain colours.
        gauge.SetShowText(false);
        // Runs after the common settings, so a case can replace them.
        c.setUp(gauge);
        Surface surface(c.width, c.height);
        surface.Paint(gauge);
        for (const Probe& p : c.probes)
            EXPECT_EQ(surface.At(p.x, p.y), Pixel(p.color)) << c.what << " at " << p.x << "," << p.y;
    }
}

// Above 96 DPI the peer gives the gauge a canvas larger than its designed bounds: the picture
// fills it, frame at the canvas's edges, and no pixel is left as it was.
TEST(GaugePaint, FillsACanvasLargerThanItsDesignedBounds) {
    monitors::TMyGauges gauge(nullptr, "gauge");
    gauge.SetBounds({0, 0, 140, 16});
    gauge.SetForeColor(ui::colors::Blue);
    gauge.SetColor(kFace);
    gauge.SetProgress(50);
    // Twice the designed 140 by 16, as at 192 DPI.
    Surface surface(280, 32);
    surface.Paint(gauge);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 280; ++x) ASSERT_NE(surface.At(x, y), 0x00FF00FFu) << "unpainted at " << x << "," << y;
    // The frame's corner must sit at the canvas's last pixel; a picture kept to its designed size
    // would have it at (139, 15).
    EXPECT_EQ(surface.At(279, 31), Pixel(ui::colors::Black));
    EXPECT_EQ(surface.At(2, 30), Pixel(ui::colors::Blue));
    EXPECT_EQ(surface.At(277, 2), Pixel(ui::colors::White));
}

// Paints the same gauge without and with its text. Whatever differs between the two pictures is
// text, and its colour must follow from what lay beneath.
TEST(GaugePaint, TheTextIsTheControlColourXoredOntoThePicture) {
    monitors::TMyGauges gauge(nullptr, "gauge");
    gauge.SetBounds({0, 0, 140, 16});
    gauge.SetForeColor(ui::colors::Blue);
    gauge.SetColor(kFace);
    ui::Font font;
    font.bold = true;
    gauge.SetFont(font);
    gauge.SetProgress(50);
    gauge.SetText(" (123 Мб)");

    gauge.SetShowText(false);
    Surface plain(140, 16);
    plain.Paint(gauge);
    gauge.SetShowText(true);
    Surface text(140, 16);
    text.Paint(gauge);

    const std::uint32_t face = Pixel(kFace);
    int onBar = 0, onBack = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 140; ++x) {
            const std::uint32_t before = plain.At(x, y);
            const std::uint32_t after = text.At(x, y);
            if (after == before) continue;
            // Over white the text must be 0xFFFFFF ^ 0x306090 = 0xCF9F6F. The exact match also
            // rules out smoothed letter edges, which would give shades in between.
            ASSERT_EQ(after, before ^ face) << "at " << x << "," << y;
            // Columns 0 and 139 and rows 0 and 15 belong to the frame, which the text must not
            // reach.
            ASSERT_TRUE(x >= 1 && x < 139 && y >= 1 && y < 15) << "text outside R at " << x << "," << y;
            if (before == Pixel(ui::colors::Blue)) ++onBar;
            if (before == Pixel(ui::colors::White)) ++onBack;
        }
    }
    // "50% (123 Мб)" is centred over the bar's end: part of it lies on each side.
    EXPECT_GT(onBar, 10);
    EXPECT_GT(onBack, 10);
}

}  // namespace

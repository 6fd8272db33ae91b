// Program start and icon extraction against the real system under Wine. A small probe program
// records how it was started.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "launcher/app_exec.h"
#include "launcher/launch_slots.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_system.h"
#include "shared/settings_store.h"

namespace {

// A key of the tests' own, so that TearDown can delete the whole tree without touching other
// settings.
constexpr const char* kTestKey = "Software\\DalvorenLauncherTests";

std::string ModuleDirectory() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory(path);
    return directory.substr(0, directory.find_last_of('\\'));
}

using platform::win32::Narrow;
using platform::win32::Widen;

// Splits each line at its first equals sign, so "commandline=a=b" gives the value "a=b". Lines
// without one are skipped, a repeated name keeps its last value, and a file that cannot be opened
// gives an empty map.
std::map<std::string, std::string> ReadRecord(const std::string& path) {
    std::map<std::string, std::string> record;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals != std::string::npos) record[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return record;
}

// A temporary tree with copies of the probe; the process's directory is put back afterwards.
class RealStart : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // The counter keeps directories apart within one process and the process id keeps them
        // apart between processes. CreateDirectoryA fails on a name that exists, which would end
        // the set-up.
        static int run = 0;
        root_ = std::string(temp) + "dalvoren-launcher-" + std::to_string(GetCurrentProcessId()) + "-" +
                std::to_string(++run);
        work_ = root_ + "\\work";
        spaced_ = root_ + "\\a b";
        // The root comes first because CreateDirectoryA makes a single level and needs the parent
        // to exist.
        for (const std::string& dir : {root_, work_, spaced_}) ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
        probe_ = root_ + "\\probe.exe";
        const std::string built = ModuleDirectory() + "\\launcher_probe.exe";
        ASSERT_TRUE(CopyFileA(built.c_str(), probe_.c_str(), FALSE)) << built;
        record_ = root_ + "\\record.txt";
        // Started programs inherit this environment, which is how the probe learns where to write.
        // It has to be set before any start.
        SetEnvironmentVariableA("DALVOREN_PROBE_OUT", record_.c_str());
        // Starting a slot can change the directory of the test process itself, so the original is
        // kept for TearDown and for the check that a failed change leaves it alone.
        char current[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, current);
        startDirectory_ = current;
        processes_ = platform::win32::CreateProcesses();
        files_ = platform::win32::CreateFiles();
    }

    void TearDown() override {
        // Must come before the directories are removed: Windows does not remove a directory that
        // is still some process's current one.
        SetCurrentDirectoryA(startDirectory_.c_str());
        SetEnvironmentVariableA("DALVOREN_PROBE_OUT", nullptr);
        // Lists the files of all tests that use these names. Deleting one that this test never
        // made just fails, and the result is ignored. A test that creates other files has to
        // remove them itself, or the root will not be empty.
        for (const std::string& file : {probe_, record_, root_ + "\\a.exe", spaced_ + "\\probe.exe",
                                        root_ + "\\plain.txt"})
            DeleteFileA(file.c_str());
        // The console host of a started probe may still hold its working directory a moment.
        for (int tries = 0; tries < 50 && GetFileAttributesA(root_.c_str()) != INVALID_FILE_ATTRIBUTES; ++tries) {
            // Subdirectories go before the root, since RemoveDirectoryA takes empty directories
            // only. With 50 tries and 50 ms between them, the wait ends after about 2.5 seconds.
            for (const std::string& dir : {work_, spaced_, root_}) RemoveDirectoryA(dir.c_str());
            Sleep(50);
        }
        EXPECT_EQ(GetFileAttributesA(root_.c_str()), INVALID_FILE_ATTRIBUTES) << root_ << " left behind";
        RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
    }

    std::string root_, work_, spaced_, probe_, record_, startDirectory_;
    std::unique_ptr<platform::Processes> processes_;
    std::unique_ptr<platform::Files> files_;
};

TEST_F(RealStart, ASlotStartsItsProgramInItsDirectoryWithItsShowState) {
    auto registry = platform::win32::CreateRegistry();
    shared::SettingsStore settings(*registry, kTestKey);
    settings.WriteText("SpeedBtn1", probe_);
    // The stored directory ends in a backslash, yet the probe is expected to report it without
    // one.
    settings.WriteText("Dir1", work_ + "\\");
    // Type 1 is expected to start the program minimized; the second start below uses 0 and expects
    // it maximized.
    settings.WriteNumber("SpeedBtn1Type", 1);
    launcher::TAppExec exec(*processes_, *files_);
    exec.SetWait(true);  // the slot start leaves Wait alone; the test waits to read the record

    launcher::StartSlot(settings, exec, 1);

    EXPECT_EQ(exec.ErrNo(), 0);
    auto record = ReadRecord(record_);
    EXPECT_EQ(record["module"], probe_);
    EXPECT_EQ(record["directory"], work_);
    EXPECT_EQ(record["commandline"], probe_);
    // The show value in the start-up data counts only when this flag is set, so the flag is
    // checked before the value.
    EXPECT_EQ(std::stoul(record["flags"]) & STARTF_USESHOWWINDOW, static_cast<unsigned long>(STARTF_USESHOWWINDOW));
    EXPECT_EQ(record["show"], std::to_string(SW_SHOWMINIMIZED));

    // The change of directory stays for the program itself, and for a later start without one.
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_STREQ(current, work_.c_str());
    settings.WriteText("Dir1", "");
    settings.WriteNumber("SpeedBtn1Type", 0);
    // Without this, a second start that wrote nothing would be judged by the first one's record.
    DeleteFileA(record_.c_str());
    launcher::StartSlot(settings, exec, 1);
    record = ReadRecord(record_);
    EXPECT_EQ(record["directory"], work_);
    EXPECT_EQ(record["show"], std::to_string(SW_SHOWMAXIMIZED));
}

TEST_F(RealStart, AMissingProgramGivesCode2AndItsText) {
    launcher::TAppExec exec(*processes_, *files_);
    exec.SetExeName(root_ + "\\missing.exe");
    try {
        exec.Execute();
        // FAIL returns from the test, so the error code below is checked only after the expected
        // exception.
        FAIL() << "started";
    } catch (const launcher::EAppExecWinExec& error) {
        EXPECT_STREQ(error.what(), "Fichier non trouvé");
    }
    EXPECT_EQ(exec.ErrNo(), 2);

    // A file that is no program fails with a code above 32.
    const std::string plain = root_ + "\\plain.txt";
    // The unnamed stream is destroyed at the end of the statement, which writes the text out and
    // closes the file before it is started.
    std::ofstream(plain) << "text";
    exec.SetExeName(plain);
    EXPECT_THROW(exec.Execute(), launcher::EAppExecWinExec);
    EXPECT_GE(exec.ErrNo(), 32);
    EXPECT_EQ(launcher::ErrorText(exec.ErrNo()), "Pas d'erreur");
}

TEST_F(RealStart, AMissingDirectoryGivesTheIoTextAndStartsNothing) {
    const std::string plain = root_ + "\\plain.txt";
    std::ofstream(plain) << "text";
    const std::pair<std::string, const char*> cases[] = {
        {root_ + "\\gone\\", "File not found"},
        {root_ + "\\gone\\deeper", "Invalid filename"},
        {plain, "I/O error 267"},
    };
    // The three paths fail in different ways: the last part is missing, a parent is missing, and
    // the path names a file, for which Windows reports error 267. Each case gets a new TAppExec,
    // and a case that throws nothing is recorded without stopping the others.
    for (const auto& [path, text] : cases) {
        launcher::TAppExec exec(*processes_, *files_);
        exec.SetExeName(probe_);
        exec.SetExePath(path);
        try {
            exec.Execute();
            ADD_FAILURE() << path;
        } catch (const launcher::EAppExecChDir& error) {
            EXPECT_STREQ(error.what(), text) << path;
        }
    }
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, current);
    EXPECT_EQ(current, startDirectory_);
    // The probe writes this file when it runs, so its absence shows that the failed directory
    // change came before any start.
    EXPECT_EQ(GetFileAttributesA(record_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RealStart, APathWithABlankStartsThatProgramEvenWhenTheShorterOneExists) {
    // Unquoted, "<root>\a b\probe.exe" would start <root>\a.exe.
    const std::string decoy = root_ + "\\a.exe";
    const std::string wanted = spaced_ + "\\probe.exe";
    ASSERT_TRUE(CopyFileA(probe_.c_str(), decoy.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(probe_.c_str(), wanted.c_str(), FALSE));
    launcher::TAppExec exec(*processes_, *files_);
    exec.SetWait(true);
    exec.SetExeName(wanted);
    exec.Execute();
    auto record = ReadRecord(record_);
    // The module path tells which copy ran, as the decoy and the wanted program are the same probe
    // and would otherwise leave similar records.
    EXPECT_EQ(record["module"], wanted);
    EXPECT_EQ(record["commandline"], "\"" + wanted + "\"");
}

TEST_F(RealStart, AProgramTextWithArgumentsStartsAsItStands) {
    const std::string wanted = spaced_ + "\\probe.exe";
    ASSERT_TRUE(CopyFileA(probe_.c_str(), wanted.c_str(), FALSE));
    // One text has a bare path and an argument, the other a quoted path with a blank and an
    // argument. Both must reach the program unchanged, without a further pair of quotes around the
    // whole.
    const std::string texts[] = {probe_ + " -y", "\"" + wanted + "\" -x"};
    for (const std::string& text : texts) {
        launcher::TAppExec exec(*processes_, *files_);
        exec.SetWait(true);
        exec.SetExeName(text);
        exec.Execute();
        const auto record = ReadRecord(record_);
        EXPECT_EQ(record.at("commandline"), text);
        // Each round starts without a record, so the second text cannot pass on what the first one
        // left.
        DeleteFileA(record_.c_str());
    }
}

// Paths outside the system's code page (1251 here): the settings key, the directory change, the
// program start and the icon extraction all keep them whole.
TEST_F(RealStart, APathHoldingACharacterOutsideTheCodePageStartsAndGivesItsIcon) {
    // From here the test uses the wide calls, because the narrow ones convert through the code
    // page, which cannot hold this folder's name.
    const std::wstring folder = Widen(root_) + L"\\Café";
    const std::wstring program = folder + L"\\é probe.exe";
    const std::wstring library = folder + L"\\icons é.dll";
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ASSERT_TRUE(CopyFileW(Widen(probe_).c_str(), program.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((std::wstring(system) + L"\\shell32.dll").c_str(), library.c_str(), FALSE));

    auto registry = platform::win32::CreateRegistry();
    shared::SettingsStore settings(*registry, kTestKey);
    settings.WriteText("SpeedBtn1", Narrow(program));
    settings.WriteText("Dir1", Narrow(folder));
    settings.WriteText("Picture1Name", Narrow(library));
    launcher::TAppExec exec(*processes_, *files_);
    exec.SetWait(true);
    launcher::StartSlot(settings, exec, 1);

    EXPECT_EQ(exec.ErrNo(), 0);
    const auto record = ReadRecord(record_);
    EXPECT_EQ(record.at("module"), Narrow(program));
    EXPECT_EQ(record.at("directory"), Narrow(folder));
    EXPECT_EQ(record.at("commandline"), "\"" + Narrow(program) + "\"");

    auto icons = platform::win32::CreateIcons();
    EXPECT_FALSE(launcher::ExtractSlotIcon(*icons, settings.ReadText("Picture1Name"), 3).Empty());

    // The slot start left the process inside this folder. It has to step out here, before the
    // removal below, since TearDown does so later and does not know these names; a folder left
    // behind would also keep the root from being removed.
    SetCurrentDirectoryA(startDirectory_.c_str());
    DeleteFileW(program.c_str());
    DeleteFileW(library.c_str());
    for (int tries = 0; tries < 50 && !RemoveDirectoryW(folder.c_str()); ++tries) Sleep(50);
}

TEST(RealIcons, ExtractsFromLibrariesAndOwnsWhatItGets) {
    auto icons = platform::win32::CreateIcons();
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    const std::string shell32 = std::string(system) + "\\shell32.dll";

    ui::Icon icon = launcher::ExtractSlotIcon(*icons, shell32, 3);
    ASSERT_FALSE(icon.Empty());
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(static_cast<HICON>(icon.Native()), &info));
    // GetIconInfo makes new bitmaps that belong to the caller, so both are deleted here, apart
    // from the icon.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    // An index far past the last icon and a file that does not exist give the same result, NoIcon.
    EXPECT_EQ(icons->Extract(shell32, 100000).result, platform::ExtractResult::NoIcon);
    EXPECT_EQ(icons->Extract("C:\\no\\such.exe", 0).result, platform::ExtractResult::NoIcon);
    // For ExtractIconW an index of -1 asks for the number of icons, which is no icon handle; the
    // slot helper must give an empty icon instead.
    EXPECT_TRUE(launcher::ExtractSlotIcon(*icons, shell32, -1).Empty());
    icon.Reset();
}

TEST(RealIcons, CountsTheIconsOfAFileAndSizesCellsFromTheMetrics) {
    auto icons = platform::win32::CreateIcons();
    const std::string three = ModuleDirectory() + "\\three_icons.exe";
    EXPECT_EQ(icons->Count(three), 3u);
    // Indexes count from 0, so 0 to 2 give icons and 3, equal to the count, is the first that
    // gives none.
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(icons->Extract(three, i).result, platform::ExtractResult::Icon) << i;
    EXPECT_EQ(icons->Extract(three, 3).result, platform::ExtractResult::NoIcon);
    EXPECT_EQ(icons->Count("C:\\no\\such.exe"), 0u);

    // At 96 DPI the metrics are the system's own.
    auto screen = platform::win32::CreateScreen();
    EXPECT_EQ(screen->Metric(platform::ScreenMetric::IconWidth), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(screen->Metric(platform::ScreenMetric::HScrollHeight), GetSystemMetrics(SM_CYHSCROLL));
    // Returns the cursor that was showing, as an integer. It must be handed back to RestoreCursor,
    // and the last check compares it with the cursor then in place.
    const std::uintptr_t before = screen->ShowHourglass();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    screen->RestoreCursor(before);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(GetCursor()), before);
}

}  // namespace

// The task file against the real private-profile functions in the real Windows directory, and
// a program task fired through the real process start. Any task file that was there is put
// aside for the run and brought back afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "launcher/app_exec.h"
#include "platform/win32/win32_system.h"
#include "platform/win32/wide.h"
#include "scheduler/shed_form.h"
#include "scheduler/task_file.h"
#include "scheduler/task_scheduler.h"
#include "shared/text_codec.h"
#include "support/profile_contract.h"
#include "wine/support/win32_app.h"
#include "support/scripted_desktop.h"

namespace {

// With an empty name this gives the directory and a closing backslash, a form one test below
// relies on.
std::string WindowsFile(const char* name) {
    char directory[MAX_PATH] = {};
    GetWindowsDirectoryA(directory, MAX_PATH);
    return std::string(directory) + "\\" + name;
}

// Read in binary so that line ends and Windows-1251 bytes arrive unchanged. A missing file gives
// an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test an empty place for the task file. The file object gets no path of its own, so it
// works on Dalvoren.ini in the Windows directory, and the tests look at path_ for the raw bytes.
class RealTaskFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = WindowsFile("Dalvoren.ini");
        saved_ = path_ + ".saved-by-tests";
        // The move succeeds when there was a file to put aside, and hadFile_ remembers that for
        // TearDown.
        hadFile_ = MoveFileExA(path_.c_str(), saved_.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
        profile_ = platform::win32::CreateProfile();
        file_ = std::make_unique<scheduler::TaskFile>(*profile_);
    }
    void TearDown() override {
        // DeleteFileA refuses a read-only file, so the attributes are reset first. The saved file
        // comes back after the test's own is gone.
        SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path_.c_str());
        if (hadFile_) MoveFileExA(saved_.c_str(), path_.c_str(), MOVEFILE_REPLACE_EXISTING);
    }

    std::string path_, saved_;
    bool hadFile_ = false;
    // Declared before file_, which is built on it, and therefore destroyed after it.
    std::unique_ptr<platform::Profile> profile_;
    std::unique_ptr<scheduler::TaskFile> file_;
};

// Reading must cope without a file and must not create one; the last check looks for that side
// effect.
TEST_F(RealTaskFile, NoFileReadsAsNoTasks) {
    EXPECT_EQ(file_->TaskCount(), 0);
    EXPECT_EQ(file_->ReadText("Program1", "Time"), "");
    EXPECT_EQ(GetFileAttributesA(path_.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RealTaskFile, LivesInTheWindowsDirectoryAndReadsBackByTheProfileRules) {
    // The fields run text, time, description, file name, directory, day and window state. The
    // blank before 9:05 and the empty text are there for the checks below.
    file_->SaveTask(1, {"", " 9:05", "Почта", "C:\\Mail\\mail.exe", "C:\\Mail", "понедельник", 1});
    file_->WriteText("Program2", "Text", "\"в кавычках\"");
    file_->WriteText("Program2", "Descript", std::string(1500, 'x'));

    // Looks at the bytes on disk, past the profile functions, which would hide how the values are
    // stored.
    const std::string raw = ReadAll(path_);
    EXPECT_NE(raw.find("[Program1]"), std::string::npos);
    EXPECT_NE(raw.find("Text=\r\n"), std::string::npos);  // an empty value is the key and "="
    EXPECT_NE(raw.find("\xEF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA"), std::string::npos);  // Windows-1251

    const scheduler::ScheduledTask task = file_->ReadTask(1);
    // Saved as " 9:05"; the blank in front does not survive the round trip, so code that needs the
    // padded form has to add it again.
    EXPECT_EQ(task.time, "9:05");
    EXPECT_EQ(task.descript, "Почта");
    EXPECT_EQ(task.run, "понедельник");
    EXPECT_EQ(task.windowsState, 1);
    // The profile functions strip one pair of quotation marks around a value when it is read.
    EXPECT_EQ(file_->ReadText("Program2", "Text"), "в кавычках");
    // 1500 characters were written and 1023 come back: a longer value is cut on reading, without
    // an error.
    EXPECT_EQ(file_->ReadText("Program2", "Descript"), std::string(1023, 'x'));
}

// Works on a file of its own, so the checks cannot disturb the task file. TearDown does not know
// that file, which is why it is deleted here.
TEST_F(RealTaskFile, TheRealProfileFunctionsKeepTheSeamsContract) {
    const std::string contract = WindowsFile("DalvorenContract.ini");
    testing_support::CheckProfileContract(*profile_, "DalvorenContract.ini");
    DeleteFileA(contract.c_str());
}

// The whole-file read against the system's own reads, on a file laid out as no program of ours
// writes it: every value it gives is the one the system gives, and what it leaves out the system
// does not find.
TEST_F(RealTaskFile, TheWholeFileReadAgreesWithTheSystemsReadsOnAnOddFile) {
    const std::string bytes = shared::Utf8ToCp1251(
        "stray=before any section\r\n"
        "[Program1]\r\n"
        "  Time =  9:05  \r\n"
        "Descript=\"в кавычках\"\r\n"
        "Text='одинарные'\r\n"
        "Run=\r\n"
        "NoEquals\r\n"
        "time=second\r\n"
        "[ Program2 ]\r\n"
        "Descript = вторая \t\r\n"
        "[PROGRAM1]\r\n"
        "Descript=повтор\r\n"
        "FileName=из повтора\r\n"
        "[Broken\r\n"
        "Time=7:00\r\n"
        "[Program3]\n"
        "Time=8:00\n"
        "Descript=x = y\r\n"
        "Text=\"unbalanced\r\n"
        "\r\n"
        "   [Program4]   \r\n"
        "Text=\"\"\r\n"
        "Run=\"\r\n");
    std::ofstream(path_, std::ios::binary) << bytes;
    const std::vector<platform::ProfileSection> whole = profile_->ReadSections(1024, "Dalvoren.ini");
    // Names are found as the system finds them: without their blanks, in either case.
    const auto lower = [](std::string text) {
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return text;
    };
    const auto find = [&](const std::string& section, const std::string& key) -> std::string {
        for (const auto& s : whole) {
            if (lower(s.name) != lower(section)) continue;
            for (const auto& [k, v] : s.values)
                if (lower(k) == lower(key)) return v;
            return "<none>";
        }
        return "<none>";
    };
    int compared = 0;
    for (const char* section : {"Program1", "Program2", " Program2 ", "Program3", "Program4", "Broken", "", "[Broken"})
        for (const char* key : {"Time", "Descript", "Text", "Run", "NoEquals", "FileName", "stray", "[Broken"}) {
            EXPECT_EQ(find(section, key), profile_->GetString(section, key, "<none>", 1024, "Dalvoren.ini"))
                << "[" << section << "] " << key;
            ++compared;
        }
    EXPECT_EQ(find("Program1", "Time"), "9:05");  // the table is not empty-handed
    EXPECT_EQ(find("Program3", "Descript"), "x = y");
}

// The file holds Windows-1251 bytes, and a text those bytes cannot hold leaves the file as it was.
TEST_F(RealTaskFile, WritesWindows1251BytesAndRefusesWhatTheyCannotHold) {
    file_->SaveTask(1, {"Позвонить №5 «Ёлке» — €", "10:00", "", "", "", "every", 2});
    std::string raw = ReadAll(path_);
    // The string is split after \xB9 because a hex escape takes in every hex digit that follows,
    // and the digit 5 would become part of it.
    EXPECT_NE(raw.find("Text=\xCF\xEE\xE7\xE2\xEE\xED\xE8\xF2\xFC \xB9" "5 \xAB\xA8\xEB\xEA\xE5\xBB \x97 \x88\r\n"),
              std::string::npos)
        << raw;
    const std::string before = raw;
    // Windows-1251 has neither the accented letter nor the Japanese characters. The task file
    // answers with an exception and the profile beneath it with false.
    for (const char* text : {"C:\\Café\\app.exe", "日本"}) {
        EXPECT_THROW(file_->WriteText("Program1", "FileName", text), scheduler::ETextNotStorable) << text;
        EXPECT_FALSE(profile_->WriteString("Program1", "FileName", text, "Dalvoren.ini")) << text;
    }
    // Comparing the whole file shows that a refused text leaves nothing behind, not even an
    // emptied value.
    EXPECT_EQ(ReadAll(path_), before);
    EXPECT_EQ(file_->ReadTask(1).text, "Позвонить №5 «Ёлке» — €");
}

// The count is written as text to get each notation into the file as it stands. 0x0A and $A are
// both hexadecimal for 10, and a text that is no number counts as 0.
TEST_F(RealTaskFile, ReadsTheCountInItsNotations) {
    const std::pair<const char*, int> cases[] = {{"0x0A", 10}, {"$A", 10}, {"abc", 0}, {"12", 12}};
    for (const auto& [text, count] : cases) {
        file_->WriteText("Task", "Count", text);
        EXPECT_EQ(file_->TaskCount(), count) << text;
    }
}

// Deleting leaves a gap: the count stays 3, task 3 keeps its number, and number 2 reads as an
// empty task.
TEST_F(RealTaskFile, DeletingATaskErasesItsSectionOnly) {
    file_->WriteInteger("Task", "Count", 3);
    for (int n = 1; n <= 3; ++n) file_->SaveTask(n, {"", "10:00", std::to_string(n), "", "", "every", 2});
    file_->DeleteTask(2);
    EXPECT_EQ(file_->TaskCount(), 3);
    EXPECT_EQ(file_->ReadTask(2), scheduler::ScheduledTask{});
    EXPECT_EQ(file_->ReadTask(3).descript, "3");
    EXPECT_EQ(ReadAll(path_).find("[Program2]"), std::string::npos);
}

TEST_F(RealTaskFile, AFileThatCannotBeWrittenRaisesTheError) {
    // The file has to exist before it can be held open, because OPEN_EXISTING does not create one.
    file_->WriteInteger("Task", "Count", 1);
    // A read-only attribute does not stop Wine running as root, so another program holds the
    // file open without sharing it: the profile functions cannot write it either way.
    HANDLE locked = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    // Saving and deleting must both report the failure; a write that returns normally fails the
    // test.
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { file_->WriteText("Program1", "Text", "x"); }, [&] { file_->DeleteTask(1); }}) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const scheduler::EIniFileException& error) {
            EXPECT_STREQ(error.what(), "Unable to write to Dalvoren.ini");
        }
    }
    // The handle shares nothing, not even reading, so it is closed before the checks read the
    // file.
    CloseHandle(locked);
    EXPECT_EQ(file_->TaskCount(), 1);
    EXPECT_EQ(file_->ReadText("Program1", "Text"), "");
}

// The user's task file through the real file functions, with the two known folders pointed at a
// temporary tree of their own (the real ones are checked by name only).
class UserTaskFile : public ::testing::Test, public platform::Files {
protected:
    // Builds the temporary tree. The process id in its name keeps two runs apart, and the Cyrillic
    // folder name makes the paths go through the wide-character calls.
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        root_ = platform::win32::Narrow(temp) + "dalvoren-tasks-" + std::to_string(GetCurrentProcessId());
        appData_ = root_ + "\\Роуминг";
        windows_ = root_ + "\\Windows";
        // The root comes first, as CreateDirectoryW makes one level at a time.
        for (const std::string& folder : {root_, appData_, windows_})
            ASSERT_TRUE(CreateDirectoryW(platform::win32::Widen(folder).c_str(), nullptr)) << folder;
    }
    void TearDown() override {
        // Files go before folders and inner folders before outer ones, since a folder must be
        // empty to be removed. Calls for paths that a test did not create simply fail.
        for (const char* path : {"\\Роуминг\\Dalvoren\\Dalvoren.ini", "\\Windows\\Dalvoren.ini"})
            DeleteFileW(platform::win32::Widen(root_ + path).c_str());
        // The ini path is in this list too, because one test puts a folder in the file's place.
        // The empty last entry is the root itself.
        for (const char* path : {"\\Роуминг\\Dalvoren\\Dalvoren.ini", "\\Роуминг\\Dalvoren", "\\Роуминг",
                                 "\\Windows", ""})
            RemoveDirectoryW(platform::win32::Widen(root_ + path).c_str());
    }

    std::optional<std::string> ReadWhole(const std::string& path) override { return real_->ReadWhole(path); }
    bool ReplaceWhole(const std::string& path, std::string_view bytes) override {
        return real_->ReplaceWhole(path, bytes);
    }
    bool Remove(const std::string& path) override { return real_->Remove(path); }
    bool FileExists(const std::string& path) override { return real_->FileExists(path); }
    std::string LastFailure() override { return real_->LastFailure(); }
    std::string KnownFolder(Folder which) override { return which == Folder::Windows ? windows_ : appData_; }
    bool CreateFolder(const std::string& path) override { return real_->CreateFolder(path); }
    bool CopyNew(const std::string& from, const std::string& to) override { return real_->CopyNew(from, to); }

    std::string UserFile() const { return appData_ + "\\Dalvoren\\Dalvoren.ini"; }

    std::unique_ptr<platform::Files> real_ = platform::win32::CreateFiles();
    std::unique_ptr<platform::Profile> profile_ = platform::win32::CreateProfile();
    std::string root_, appData_, windows_;
};

TEST_F(UserTaskFile, TheKnownFoldersAreTheUsersDataAndTheWindowsDirectory) {
    // WindowsFile("") ends in a backslash, which is cut off for the comparison: "C:\Windows\"
    // becomes "C:\Windows".
    EXPECT_EQ(real_->KnownFolder(Folder::Windows), WindowsFile("").substr(0, WindowsFile("").size() - 1));
    const std::string appData = real_->KnownFolder(Folder::UserAppData);
    EXPECT_NE(appData.find("\\AppData\\Roaming"), std::string::npos) << appData;
}

// The first start takes the old file over byte for byte and leaves it; the program then writes
// Windows-1251 to the user's file by its full path, and later starts keep that file.
TEST_F(UserTaskFile, TheOldFileIsTakenOverOnceAndTheUsersOwnIsWritten) {
    // The description's bytes are "Почта" in Windows-1251, so a copy that converted the text on
    // the way would show in the comparison below.
    const std::string oldBytes = "[Task]\r\nCount=1\r\n[Program1]\r\nDescript=\xCF\xEE\xF7\xF2\xE0\r\n";
    ASSERT_TRUE(real_->ReplaceWhole(windows_ + "\\Dalvoren.ini", oldBytes));
    // The Dalvoren folder does not exist yet under the user's data, so preparing the file has to
    // create it before copying.
    ASSERT_EQ(scheduler::PrepareTaskFile(*this), UserFile());
    EXPECT_EQ(real_->ReadWhole(UserFile()), oldBytes);
    EXPECT_EQ(real_->ReadWhole(windows_ + "\\Dalvoren.ini"), oldBytes);

    scheduler::TaskFile file(*profile_, UserFile());
    EXPECT_EQ(file.ReadTask(1).descript, "Почта");
    file.SaveTask(2, {"", "10:00", "Ёлка", "", "", "every", 2});
    EXPECT_NE(real_->ReadWhole(UserFile())->find("Descript=\xA8\xEB\xEA\xE0\r\n"), std::string::npos);
    EXPECT_EQ(real_->ReadWhole(windows_ + "\\Dalvoren.ini"), oldBytes);

    // The old file now says 7. A second take-over would bring that count along; the user's file
    // still says 1, as saving task 2 did not change it.
    ASSERT_TRUE(real_->ReplaceWhole(windows_ + "\\Dalvoren.ini", "[Task]\r\nCount=7\r\n"));
    ASSERT_EQ(scheduler::PrepareTaskFile(*this), UserFile());
    EXPECT_EQ(scheduler::TaskFile(*profile_, UserFile()).TaskCount(), 1);
}

// A folder in the file's place (as good as a file the user may not write): the save names the
// path, and a failed whole-file write gives the system's reason.
TEST_F(UserTaskFile, AnUnwritableLocationIsReportedWithThePath) {
    ASSERT_TRUE(CreateDirectoryW(platform::win32::Widen(appData_ + "\\Dalvoren").c_str(), nullptr));
    // A folder with the file's name cannot be opened for writing, whatever rights the user has.
    ASSERT_TRUE(CreateDirectoryW(platform::win32::Widen(UserFile()).c_str(), nullptr));
    ASSERT_EQ(scheduler::PrepareTaskFile(*this), UserFile());
    scheduler::TaskFile file(*profile_, UserFile());
    try {
        file.SaveTask(1, {"", "10:00", "x", "", "", "every", 2});
        ADD_FAILURE() << "written";
    } catch (const scheduler::EIniFileException& error) {
        // The message carries the full path because the file object was given one; the fixture
        // with the bare name expects just that name.
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + UserFile());
    }
    EXPECT_FALSE(real_->ReplaceWhole(UserFile(), "bytes"));
    EXPECT_FALSE(real_->LastFailure().empty());
}

// A user whose name the system's code page cannot spell (the tests run with Windows-1251): the
// file is reached all the same, keeps the same rules and holds the same bytes.
TEST_F(UserTaskFile, AProfileFolderOutsideTheCodePageHoldsTheFileAsAnyOther) {
    appData_ = root_ + "\\José";
    ASSERT_TRUE(CreateDirectoryW(platform::win32::Widen(appData_).c_str(), nullptr));
    ASSERT_EQ(scheduler::PrepareTaskFile(*this), UserFile());
    ASSERT_TRUE(profile_->CanReach(UserFile()));
    testing_support::CheckProfileContract(*profile_, appData_ + "\\Dalvoren\\DalvorenContract.ini");
    DeleteFileW(platform::win32::Widen(appData_ + "\\Dalvoren\\DalvorenContract.ini").c_str());

    scheduler::TaskFile file(*profile_, UserFile());
    file.WriteInteger("Task", "Count", 1);
    file.SaveTask(1, {"Ёлка", "10:00", "", "", "", "every", 2});
    EXPECT_EQ(real_->ReadWhole(UserFile()),
              shared::Utf8ToCp1251("[Task]\r\nCount=1\r\n[Program1]\r\nText=Ёлка\r\nTime=10:00\r\nDescript=\r\n"
                                   "FileName=\r\nDirectory=\r\nRun=every\r\nWindowsState=2\r\n"));
    EXPECT_EQ(file.ReadTask(1).text, "Ёлка");
    DeleteFileW(platform::win32::Widen(UserFile()).c_str());
    RemoveDirectoryW(platform::win32::Widen(appData_ + "\\Dalvoren").c_str());
    RemoveDirectoryW(platform::win32::Widen(appData_).c_str());
}

// A folder the code page cannot spell and without a short name (it does not exist): said, not guessed.
TEST_F(UserTaskFile, APathThatCannotBeSpeltIsKnownAsSuch) {
    EXPECT_FALSE(profile_->CanReach(root_ + "\\Zoë\\Dalvoren\\Dalvoren.ini"));
    EXPECT_TRUE(profile_->CanReach(root_ + "\\Zoe\\Dalvoren\\Dalvoren.ini"));
}

// Ten thousand real tasks: the editor lists what the file holds, through its native list, within
// a second.
TEST_F(UserTaskFile, TenThousandTasksOpenTheEditorWithinASecond) {
    constexpr int kTasks = 10000;
    std::string bytes = "[Task]\r\nCount=" + std::to_string(kTasks) + "\r\n";
    for (int n = 1; n <= kTasks; ++n) {
        bytes += "[Program" + std::to_string(n) + "]\r\nText=\xCF\xEE\xF7\xF2\xE0\r\nTime=" + std::to_string(n % 24) +
                 ":" + (n % 60 < 10 ? "0" : "") + std::to_string(n % 60) + "\r\nDescript=\xC7\xE0\xE4\xE0\xF7\xE0 " +
                 std::to_string(n) + "\r\nFileName=\r\nDirectory=\r\nRun=every\r\nWindowsState=2\r\n";
    }
    ASSERT_TRUE(real_->CreateFolder(appData_ + "\\Dalvoren"));
    ASSERT_TRUE(real_->ReplaceWhole(UserFile(), bytes));

    platform::win32::Win32System system;
    ui::Application& app = testing_support::Win32Application();
    platform::System& s = system.Get();
    scheduler::TfmShed editor(app, nullptr, {s.profile, s.clock, s.files, [] {}, UserFile()});
    const DWORD started = GetTickCount();
    editor.Create();
    editor.Show();
    app.ProcessMessages();
    const DWORD took = GetTickCount() - started;
    EXPECT_LT(took, 1000u);
    const HWND list = static_cast<HWND>(editor.ListBox1.Peer()->NativeHandle());
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), kTasks);
    wchar_t line[64] = {};
    SendMessageW(list, LB_GETTEXT, kTasks - 1, reinterpret_cast<LPARAM>(line));
    EXPECT_EQ(platform::win32::Narrow(line), "10000 16:40 Задача 10000");
    std::printf("10000 tasks listed in %lu ms\n", static_cast<unsigned long>(took));
    editor.Close();
}

// A fixed clock: Tuesday, 15 December 2026, at the given minute.
class FixedClock : public platform::Clock {
public:
    platform::DateTime Now() override { return now; }
    // The task under test starts a program and its result does not depend on date texts, so these
    // two stay empty.
    std::string FormatShortDateLongTime(const platform::DateTime&) override { return {}; }
    std::string LongDayName(const platform::DateTime&) override { return {}; }
    // The fourth value, 2, is the weekday, followed by 9:04:30. The member is public so that a
    // test can move the time on.
    platform::DateTime now{2026, 12, 15, 2, 9, 4, 30, 0};
};

// Loads the task at 9:04, moves the clock to 9:05 and runs the timer's handler once. The started
// probe records its directory and show state, which are then compared with the task's.
TEST_F(RealTaskFile, AProgramTaskStartsInItsDirectoryWithItsShowState) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string work = std::string(temp) + "dalvoren-task-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(work.c_str(), nullptr));
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string probe(module);
    // The probe is expected in the same folder as the test program.
    probe = probe.substr(0, probe.find_last_of('\\')) + "\\launcher_probe.exe";
    const std::string record = work + "\\record.txt";
    // The probe inherits the environment and finds there the file it has to write, so this must be
    // set before the task starts.
    SetEnvironmentVariableA("DALVOREN_PROBE_OUT", record.c_str());
    char startDirectory[MAX_PATH] = {};
    // Kept so that it can be put back before the clean-up, as a directory that is current cannot
    // be removed.
    GetCurrentDirectoryA(MAX_PATH, startDirectory);

    file_->WriteInteger("Task", "Count", 1);
    // The day is Tuesday, as on the fixed clock, and state 3 is SW_SHOWMAXIMIZED. The directory is
    // given with a closing backslash, while the probe reports it without one.
    file_->SaveTask(1, {"", " 9:05", "", probe, work + "\\", "вторник", 3});
    testing_support::ScriptedApplication app;
    FixedClock clock;
    auto processes = platform::win32::CreateProcesses();
    auto files = platform::win32::CreateFiles();
    launcher::TAppExec exec(*processes, *files);
    // The record is read straight after the timer call, so the start has to wait until the probe
    // has ended.
    exec.SetWait(true);
    scheduler::TaskScheduler tasks(app, *profile_, clock, exec, *processes);
    tasks.LoadTaskTable();
    clock.now.minute = 5;
    tasks.SheduleTimer();

    std::map<std::string, std::string> fields;
    std::ifstream in(record);
    // Splits each line at its first "=", so a value may contain more of them. Lines without one
    // are passed over.
    for (std::string line; std::getline(in, line);)
        if (const auto equals = line.find('='); equals != std::string::npos)
            fields[line.substr(0, equals)] = line.substr(equals + 1);
    // An open stream would keep the record from being deleted below.
    in.close();
    EXPECT_TRUE(app.MessageBoxLog().empty());
    EXPECT_EQ(fields["directory"], work);
    // A field missing from the record reads as an empty string, so the comparison fails and shows
    // it.
    EXPECT_EQ(fields["show"], std::to_string(SW_SHOWMAXIMIZED));

    SetCurrentDirectoryA(startDirectory);
    SetEnvironmentVariableA("DALVOREN_PROBE_OUT", nullptr);
    DeleteFileA(record.c_str());
    // The console host of the probe may still hold the directory a moment.
    for (int tries = 0; tries < 50 && !RemoveDirectoryA(work.c_str()); ++tries) Sleep(50);
    // The loop above tries up to 50 times, 50 ms apart, so about 2.5 seconds pass before a
    // directory that stays is reported.
    EXPECT_EQ(GetFileAttributesA(work.c_str()), INVALID_FILE_ATTRIBUTES);
}

// The editor under the real backend: a task added, filled in through its native controls and
// applied lands in the Windows directory's file as Windows-1251 bytes, keys in their order.
TEST_F(RealTaskFile, TheEditorsAddFillAndApplyWriteTheExpectedBytes) {
    platform::win32::Win32System system;
    ui::Application& app = testing_support::Win32Application();
    int reloads = 0;
    const platform::System& s = system.Get();
    scheduler::TfmShed editor(app, nullptr, {s.profile, s.clock, s.files, [&] { ++reloads; }});
    editor.Create();
    editor.Show();
    app.ProcessMessages();
    const auto window = [](ui::Control& control) { return static_cast<HWND>(control.Peer()->NativeHandle()); };
    const auto type = [&](ui::Control& field, const std::wstring& text) {
        for (wchar_t c : text) SendMessageW(window(field), WM_CHAR, c, 1);
    };

    editor.ProSpeedButton2.Click();  // Добавить
    ASSERT_EQ(editor.ListBox1.Items(), std::vector<std::string>{"1  "});
    SendMessageW(window(editor.ListBox1), LB_SETCURSEL, 0, 0);
    SendMessageW(GetParent(window(editor.ListBox1)), WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(window(editor.ListBox1)), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(window(editor.ListBox1)));
    ASSERT_EQ(editor.ListBox1.ItemIndex(), 0);
    type(editor.Edit2, L"Почта");
    type(editor.Edit1, L"Проверить «входящие»");
    SetWindowTextW(window(editor.FilenameEdit1), L"C:\\Почта\\mail.exe /check");
    type(editor.DirectoryEdit1, L"C:\\Почта");
    SendMessageW(window(editor.MaskEdit1), EM_SETSEL, 1, 1);
    type(editor.MaskEdit1, L"905");
    SendMessageW(window(editor.RadioButton5), BM_CLICK, 0, 0);   // Пятница
    SendMessageW(window(editor.RadioButton11), BM_CLICK, 0, 0);  // Максимизировать окно
    app.ProcessMessages();
    EXPECT_EQ(editor.MaskEdit1.Text(), " 9:05");
    editor.ProSpeedButton4.Click();  // Применить

    // Wine's profile functions drop a value's leading blanks as they write it; both read back
    // the same.
    EXPECT_EQ(ReadAll(path_), shared::Utf8ToCp1251("[Task]\r\nCount=1\r\n"
                                                   "[Program1]\r\nText=Проверить «входящие»\r\nTime=9:05\r\n"
                                                   "Descript=Почта\r\nFileName=C:\\Почта\\mail.exe\r\n"
                                                   "Directory=C:\\Почта\r\nRun=пятница\r\nWindowsState=3\r\n"));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(editor.ListBox1.Items(), std::vector<std::string>{"1 9:05 Почта"});
    editor.ProSpeedButton3.Click();  // Закрыть
    EXPECT_FALSE(IsWindowVisible(window(editor)));
}

}  // namespace

/*
 * Runs scheduler::TaskFile and PrepareTaskFile against in-memory fakes, so no real file or profile
 * is touched. A case fills a FakeProfile or FakeFiles, passes it in, and then checks both what is
 * read back and what the fake recorded, such as its ordered list of writes. TaskFile works on the
 * profile handed to its constructor, so the two must be made in that order and the profile must
 * outlive the file. Setting failWrites makes the fake refuse writes, which is how the error paths
 * are reached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>

#include "shared/text_codec.h"
#include "scheduler/task_file.h"
#include "support/fake_files.h"
#include "support/fake_profile.h"
#include "support/profile_contract.h"

namespace {

using scheduler::ScheduledTask;
using scheduler::TaskFile;
using testing_support::FakeProfile;

// The other profile tests are worth only as much as the fake they run on, so the shared contract
// checks are run on it here, under a file name the other tests do not use.
TEST(FakeProfile, KeepsTheContractOfTheRealOne) {
    FakeProfile profile;
    testing_support::CheckProfileContract(profile, "DalvorenContract.ini");
}

TEST(TaskFile, TaskNumbersAreTheSectionsThatNameATask) {
    FakeProfile profile;
    // Names are matched without regard to case, and the number must be positive, without leading
    // zeros or trailing text, and fit in 32 signed bits: 2147483647 is taken, 2147483648 is not.
    // The sections go in as 12, 3, 7 and come out ascending, with 3 listed once though both
    // "program3" and "Program3" name it.
    for (const char* section : {"Task", "Program12", "program3", "PROGRAM7", "Program0", "Program03", "Program",
                                "Program-4", "Program2147483647", "Program2147483648", "Program99999999999",
                                "Program5x", "Programme6", "Program3"})
        profile.Put("Dalvoren.ini", section, "Time", "9:00");
    scheduler::TaskFile file(profile);
    EXPECT_EQ(file.TaskNumbers(), (std::vector<std::int32_t>{3, 7, 12, 2147483647}));
    // One call may list the sections only once, however many there are.
    EXPECT_EQ(profile.sectionNameReads, 1);
    FakeProfile empty;
    EXPECT_TRUE(scheduler::TaskFile(empty).TaskNumbers().empty());
}

// The default of 7 differs from every number written in the table, so a 7 coming back means the
// text was rejected. Decimal, 0x and $ forms are read; "12x" is rejected whole instead of giving
// 12, and 4294967296 must not wrap round to 0.
TEST(TaskFile, ReadsIntegersByTheFileRules) {
    const struct {
        const char* text;  // nullptr: no key
        int value;
    } cases[] = {
        {"10", 10}, {"0x0A", 10}, {"0X0a", 10}, {"$A", 10}, {"-3", -3}, {"abc", 7},
        {"", 7},    {"0x", 7},    {"12x", 7},   {nullptr, 7}, {"4294967296", 7},
    };
    for (const auto& c : cases) {
        // A new profile for each case keeps the "no key" row from finding the Count of an earlier
        // row.
        FakeProfile profile;
        if (c.text) profile.Put("Dalvoren.ini", "Task", "Count", c.text);
        TaskFile file(profile);
        EXPECT_EQ(file.ReadInteger("Task", "Count", 7), c.value) << (c.text ? c.text : "no key");
    }
}

// Each user keeps a task file of their own where they may write; the file of older versions in
// the Windows directory is taken over once and left where it was.
TEST(TaskFile, LivesInTheUsersDataFolderTakenOverOnceFromTheWindowsDirectory) {
    const std::string user = "C:\\Users\\ann\\AppData\\Roaming\\Dalvoren\\Dalvoren.ini";
    const std::string old = "C:\\Windows\\Dalvoren.ini";
    const struct {
        const char* what;
        bool userFolder, oldFile, userFile, failWrites;
        const char* path;        // what comes back
        const char* userBytes;   // the user's file afterwards, nullptr: none
    } cases[] = {
        {"first start after an older version", true, true, false, false, user.c_str(), "old"},
        {"later starts keep the user's own", true, true, true, false, user.c_str(), "mine"},
        {"a first start ever", true, false, false, false, user.c_str(), nullptr},
        {"the folder cannot be made: the save says so", true, true, false, true, user.c_str(), nullptr},
        {"no user data folder: the bare name", false, true, false, false, "Dalvoren.ini", nullptr},
    };
    // When the copy cannot be written the user's path still comes back, so a later save fails
    // there and is reported, instead of going to the old file.
    for (const auto& c : cases) {
        testing_support::FakeFiles files;
        files.windowsFolder = "C:\\Windows";
        if (c.userFolder) files.userAppDataFolder = "C:\\Users\\ann\\AppData\\Roaming";
        if (c.oldFile) files.files[old] = "old";
        if (c.userFile) files.files[user] = "mine";
        files.failWrites = c.failWrites;
        EXPECT_EQ(scheduler::PrepareTaskFile(files), c.path) << c.what;
        // Indexing the map would create the entry it looks for, so absence is checked with
        // contains.
        if (c.userBytes) {
            EXPECT_EQ(files.files[user], c.userBytes) << c.what;
        } else {
            EXPECT_FALSE(files.files.contains(user)) << c.what;
        }
        if (c.oldFile) {
            EXPECT_EQ(files.files[old], "old") << c.what;
        }
    }
}

// A missing file is the same as an empty one: count 0 and a default task. Reading must not create
// it either.
TEST(TaskFile, NoFileReadsAsNoTasks) {
    FakeProfile profile;
    TaskFile file(profile);
    EXPECT_EQ(file.TaskCount(), 0);
    EXPECT_EQ(file.ReadTask(1), ScheduledTask{});
    EXPECT_FALSE(profile.HasFile("Dalvoren.ini"));
}

TEST(TaskFile, SavesATaskKeyByKeyInItsOrderAndReadsItBack) {
    FakeProfile profile;
    TaskFile file(profile);
    // Every field but the first has a value, in the order of the keys below. The empty message is
    // still written as "Text=", unlike an empty Run.
    const ScheduledTask task{"", " 9:05", "Почта", "C:\\Mail\\mail.exe", "C:\\Mail", "понедельник", 3};
    file.SaveTask(2, task);
    EXPECT_EQ(profile.writes,
              (std::vector<std::string>{"Program2/Text=", "Program2/Time= 9:05",
                                        "Program2/Descript=Почта",
                                        "Program2/FileName=C:\\Mail\\mail.exe", "Program2/Directory=C:\\Mail",
                                        "Program2/Run=понедельник",
                                        "Program2/WindowsState=3"}));
    ScheduledTask expected = task;
    expected.time = "9:05";  // the profile functions drop the blank
    EXPECT_EQ(file.ReadTask(2), expected);

    // Without a chosen day, Run is not written (an earlier one stays).
    profile.writes.clear();
    file.SaveTask(3, {"Обед", "13:00", "", "", "", "", 2});
    // Seven keys less Run make six, and WindowsState still comes last.
    EXPECT_EQ(profile.writes.size(), 6u);
    EXPECT_EQ(profile.writes.back(), "Program3/WindowsState=2");
}

TEST(TaskFile, DeletingErasesOnlyTheSection) {
    FakeProfile profile;
    TaskFile file(profile);
    file.WriteInteger("Task", "Count", 3);
    // SaveTask does not maintain Count, so the test writes it itself beforehand.
    for (int n = 1; n <= 3; ++n) file.SaveTask(n, {"", "10:0" + std::to_string(n), "d", "", "", "every", 2});
    file.DeleteTask(2);
    // Count stays 3 and task 3 keeps its number, so code that walks from 1 to Count meets a gap
    // and has to accept an empty task there.
    EXPECT_EQ(file.TaskCount(), 3);
    EXPECT_FALSE(profile.HasSection("Dalvoren.ini", "Program2"));
    EXPECT_EQ(file.ReadTask(2).time, "");
    EXPECT_EQ(file.ReadTask(3).time, "10:03");
}

TEST(TaskFile, AFailedWriteRaisesTheFileError) {
    FakeProfile profile;
    profile.failWrites = true;
    TaskFile file(profile);
    // Each way of changing the file must turn the profile's failure into the same exception, with
    // the file named in its text. ADD_FAILURE is reached only if a call returns normally.
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { file.WriteText("Program1", "Text", "x"); }, [&] { file.WriteInteger("Task", "Count", 1); },
             [&] { file.DeleteTask(1); }, [&] { file.SaveTask(1, {}); }}) {
        try {
            write();
            ADD_FAILURE() << "no error";
        } catch (const scheduler::EIniFileException& error) {
            EXPECT_STREQ(error.what(), "Unable to write to Dalvoren.ini");
        }
    }
}

}  // namespace

// The file keeps Windows-1251 bytes: a text outside them is refused, not stored as "?". A line
// break would start a new line of the file (a value "x\n[Program2]" makes a section): refused too.
TEST(TaskFile, RefusesTextThatTheFileCannotHold) {
    const char* const cp1251 = shared::kCp1251Refusal;
    const char* const lineBreak = scheduler::kLineBreakRefusal;
    // The bad text sits in a different field from row to row, so checking only the first field
    // would not pass. "\xC0\x80" is not valid UTF-8 and gets the same refusal as a character
    // outside Windows-1251.
    const std::tuple<const char*, std::function<void(TaskFile&)>, const char*> cases[] = {
        {"write text", [](TaskFile& f) { f.WriteText("Program1", "FileName", "C:\\Café\\app.exe"); }, cp1251},
        {"save: message", [](TaskFile& f) { f.SaveTask(1, {"日本", "10:00", "", "", "", "every", 2}); }, cp1251},
        {"save: directory", [](TaskFile& f) { f.SaveTask(1, {"", "10:00", "Почта", "C:\\a.exe", "C:\\Ελλάδα", "", 2}); }, cp1251},
        {"malformed", [](TaskFile& f) { f.WriteText("Program1", "Text", "\xC0\x80"); }, cp1251},
        {"write text: LF", [](TaskFile& f) { f.WriteText("Program1", "Text", "x\n[Program2]\nText=y"); }, lineBreak},
        {"save: CR LF in the message", [](TaskFile& f) { f.SaveTask(1, {"Купить\r\nхлеб", "10:00", "", "", "", "every", 2}); }, lineBreak},
        {"save: CR in the description", [](TaskFile& f) { f.SaveTask(1, {"", "10:00", "a\rb", "C:\\a.exe", "", "", 2}); }, lineBreak},
        {"save: LF at the end of the program", [](TaskFile& f) { f.SaveTask(1, {"", "10:00", "", "C:\\a.exe\n", "", "", 2}); }, lineBreak},
    };
    for (const auto& [what, write, message] : cases) {
        FakeProfile profile;
        TaskFile file(profile);
        try {
            write(file);
            ADD_FAILURE() << what << ": stored";
        } catch (const scheduler::ETextNotStorable& error) {
            EXPECT_STREQ(error.what(), message) << what;
        }
        // All fields have to be checked before the first key goes out. In the directory row four
        // good keys precede the bad one, and checking while writing would leave those four behind.
        EXPECT_TRUE(profile.writes.empty()) << what;  // no key of the task written
    }
}

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitors/disk_monitor.h"
#include "shell/main_form.h"
#include "support/fake_system.h"
#include "support/main_window_harness.h"

namespace {

using platform::DriveType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::FakeSystem;

constexpr const char* kKey = testing_support::MainWindowHarness::kSettingsKey;
constexpr int kLimit = static_cast<int>(monitors::kDriveAnswerLimitMs);

// The main window with a drive set-up and settings seeded before it is created.
struct Harness : testing_support::MainWindowHarness {
    // Disk check on every 3 s.
    void StartChecking() {
        // Both values must be stored before Start, which arms the timer from them. With 3000 ms,
        // AdvanceTime(3000) runs exactly one pass.
        Seed("DiskEn", "1");
        Seed("TimeDisk", "3000");
        Start();
    }
};

// The harness is kept apart from the gtest fixture, so that table tests can build a new window for
// each case while these tests inherit one.
struct DriveListTest : ::testing::Test, Harness {};

TEST(DriveOperations, TypeNamesAndSpaceIn64Bits) {
    FakeSystem fake;
    // The last entry is a value outside the named types. It reads "Unknown", while the type called
    // Unknown reads "?".
    const std::pair<DriveType, const char*> names[] = {
        {DriveType::Unknown, "?"},           {DriveType::NoRootDir, "Path does not exists"},
        {DriveType::Removable, "Removable"}, {DriveType::Fixed, "Fixed"},
        {DriveType::Remote, "Remote"},       {DriveType::CdRom, "CD-ROM"},
        {DriveType::RamDisk, "RAMDISK"},     {static_cast<DriveType>(7), "Unknown"},
    };
    for (const auto& [type, name] : names) {
        fake.drives.Set('C', type, 0);
        EXPECT_EQ(monitors::DriveTypeName(fake.drives, 'C'), name);
    }
    EXPECT_EQ(fake.drives.typeQueries.back(), "C:\\");

    // 2 TB: well past what 32 bits of bytes or of a cluster product hold.
    auto& big = fake.drives.Set('D', DriveType::Fixed, 0);
    // A megabyte here is 1,000,000 bytes and the rest is dropped: 1,999,999,999,999 bytes give
    // 1,999,999, and 2,000,398,934,016 give 2,000,398.
    big.freeBytes = 1'999'999'999'999;
    big.totalBytes = 2'000'398'934'016;
    EXPECT_EQ(monitors::FreeMegabytes(fake.drives, 'D'), 1'999'999u);
    EXPECT_EQ(monitors::TotalMegabytes(fake.drives, 'D'), 2'000'398u);

    // A quota: the figure is what this user may fill, not the volume's free space.
    fake.drives.Set('Q', DriveType::Fixed, 40).volumeFreeBytes = 9'000 * testing_support::kMegabyte;
    EXPECT_EQ(monitors::FreeMegabytes(fake.drives, 'Q'), 40u);

    // A drive that reports no figures counts as 0 MB for both, whatever was set for it.
    fake.drives.Set('E', DriveType::Removable, 500).reports = false;  // no medium
    EXPECT_EQ(monitors::FreeMegabytes(fake.drives, 'E'), 0u);
    EXPECT_EQ(monitors::TotalMegabytes(fake.drives, 'E'), 0u);
}

TEST_F(DriveListTest, StartUpLinesAreCutToTenCharactersAndTheCheckLinesAreWhole) {
    fake.drives.Set('C', DriveType::Fixed, 1234);
    fake.drives.Set('D', DriveType::CdRom, 600);
    fake.drives.Set('E', DriveType::Remote, 999);
    fake.drives.Set('F', DriveType::Removable, 10);
    fake.drives.Set('G', DriveType::Fixed, 5).reports = false;
    fake.drives.Set('V', DriveType::Fixed, 100);  // beyond U: never scanned
    StartChecking();
    EXPECT_EQ(form->Disks().WatchedDrives(), "CEG");
    // G's figure cannot be read: it says so rather than 0.
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 1234 М", "E : 999 Мб", "G : нет данных"));

    app.AdvanceTime(3000);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 1234 Мб", "E : 999 Мб", "G : нет данных"));
    EXPECT_THAT(fake.drives.typeQueries, ::testing::Not(::testing::Contains("V:\\")));
}

// Only the drives the system lists are asked their type; if it lists none, every letter is.
TEST_F(DriveListTest, OnlyPresentDrivesAreAskedTheirTypeUnlessTheSystemListsNone) {
    fake.drives.Set('C', DriveType::Fixed, 1234);
    fake.drives.Set('E', DriveType::Remote, 999);
    fake.drives.Set('V', DriveType::Fixed, 100);
    StartChecking();
    EXPECT_EQ(form->Disks().WatchedDrives(), "CE");
    // V is present too but lies beyond U, so its type is never asked.
    EXPECT_THAT(fake.drives.typeQueries, ElementsAre("C:\\", "E:\\"));

    fake.drives.logicalDrivesFail = true;
    // Cleared so that the 21 queries are those of the second scan alone. The result is again "CE"
    // and not "CECE": filling the list replaces what was there.
    fake.drives.typeQueries.clear();
    form->Disks().FillDriveList();
    EXPECT_EQ(form->Disks().WatchedDrives(), "CE");
    EXPECT_EQ(fake.drives.typeQueries.size(), 21u) << "A to U";
}

TEST_F(DriveListTest, NoWatchedDriveLeavesTheListEmptyButArmsEverything) {
    // W is a fixed drive but lies beyond U, which leaves nothing to watch.
    fake.drives.Set('W', DriveType::Fixed, 100);
    Seed("DiskEn", "1");
    Seed("TimeDisk", "5000");
    Seed("MemEn", "1");
    Start();
    EXPECT_THAT(form->SrcList.Items(), IsEmpty());
    // An empty list must not stop the start-up steps: the disk timer and the memory check are
    // armed as usual, and a pass over no drives raises no error.
    EXPECT_TRUE(form->Disk.Enabled());
    EXPECT_EQ(form->Disk.Interval(), 5000u);
    EXPECT_TRUE(form->Memory.Enabled());
    app.AdvanceTime(5000);
    EXPECT_THAT(form->SrcList.Items(), IsEmpty());
    EXPECT_THAT(app.MessageBoxLog(), IsEmpty());
}

TEST(DriveList, AlarmPass) {
    struct Drive {
        char letter;
        DriveType type;
        std::uint64_t freeMb;
    };
    struct Case {
        const char* what;
        std::vector<Drive> drives;
        std::vector<std::pair<std::string, std::string>> thresholds;  // as stored
        std::vector<std::string> messages;
    };
    // An alarm needs free space strictly below the threshold: 499 against 500 speaks, 500 does
    // not. A threshold of 0, an absent one or a negative one stays silent even on a full drive. In
    // the two-drive case D is set first, so the expected order comes from the letters. In the
    // 70000 case, 69,999 free lies above 4464, so a threshold cut to 16 bits would miss the alarm.
    const Case cases[] = {
        {"free equal to the threshold", {{'C', DriveType::Fixed, 500}}, {{"C", "500"}}, {}},
        {"one megabyte less", {{'C', DriveType::Fixed, 499}}, {{"C", "500"}}, {"Недостаточно места на диске C"}},
        {"threshold 0", {{'C', DriveType::Fixed, 0}}, {{"C", "0"}}, {}},
        {"no threshold", {{'C', DriveType::Fixed, 0}}, {}, {}},
        {"a negative threshold", {{'C', DriveType::Fixed, 0}}, {{"C", "-1"}}, {}},
        {"two drives below: C, then D",
         {{'D', DriveType::Remote, 10}, {'C', DriveType::Fixed, 10}},
         {{"C", "20"}, {"D", "20"}},
         {"Недостаточно места на диске C", "Недостаточно места на диске D"}},
        // Held in full: cut to 16 bits, 70000 would be 4464.
        {"a threshold above 65535",
         {{'C', DriveType::Fixed, 69'999}},
         {{"C", "70000"}},
         {"Недостаточно места на диске C"}},
        // The settings window writes the lower-case letter.
        {"threshold stored as c", {{'C', DriveType::Fixed, 5}}, {{"c", "6"}}, {"Недостаточно места на диске C"}},
        {"a CD-ROM is not watched", {{'E', DriveType::CdRom, 0}}, {{"E", "100"}}, {}},
    };
    for (const Case& c : cases) {
        // Each case gets its own window and store, as a flag or threshold left from the previous
        // case would change the messages.
        Harness h;
        for (const Drive& d : c.drives) h.fake.drives.Set(d.letter, d.type, d.freeMb);
        for (const auto& [name, value] : c.thresholds) h.Seed(name, value);
        // Comes after the seeding because thresholds are read only at start; the 3000 ms that
        // follow make one pass.
        h.StartChecking();
        h.app.AdvanceTime(3000);
        EXPECT_EQ(h.Texts(), c.messages) << c.what;
        for (const auto& box : h.app.MessageBoxLog()) {
            EXPECT_EQ(box.caption, "Dalvoren");
            EXPECT_EQ(box.buttons, ui::MsgButtons::Ok);
            EXPECT_EQ(box.icon, ui::MsgIcon::None);
        }
    }
}

TEST_F(DriveListTest, TheFlagSilencesLaterPassesUntilCleared) {
    fake.drives.Set('C', DriveType::Fixed, 100);
    fake.drives.Set('D', DriveType::Fixed, 100);
    Seed("C", "200");
    StartChecking();
    app.AdvanceTime(3000);
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске C"));
    EXPECT_TRUE(form->Disks().DiskAlarmShown());

    // D falls below its threshold later: silent while the flag stays set, yet the list refreshes.
    Seed("D", "200");  // read at start only: no effect
    fake.drives.Set('D', DriveType::Fixed, 50);
    // Three passes go by. They rewrite the line of D to 50 but show no second box.
    app.AdvanceTime(9000);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 100 Мб", "D : 50 Мб"));

    form->ClearDiskAlarm();
    app.AdvanceTime(3000);
    // The second message is again about C alone. D has 50 MB free against a stored 200, but that
    // threshold was written after start-up and is not in use.
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске C", "Недостаточно места на диске C"));
}

TEST_F(DriveListTest, ADriveThatIsNotFixedOrRemoteAtAPassLosesItsLineAndKeepsItsThreshold) {
    fake.drives.Set('C', DriveType::Fixed, 100);
    fake.drives.Set('N', DriveType::Remote, 100);
    fake.drives.Set('Q', DriveType::Fixed, 100);
    Seed("Q", "150");
    StartChecking();
    app.ScriptMessageBoxes([&](const ui::MessageBoxRequest&) {
        // This works because the flag is raised before the box opens. If it were raised after the
        // box closed, it would undo this call and the second pass would be silent.
        form->ClearDiskAlarm();  // so that every pass can speak
        return ui::ModalResult::Ok;
    });

    // N drops out of the lines while staying a watched drive, so line numbers and watched drives
    // no longer match: Q is the second line but the third drive. N has no threshold, so a mix-up
    // of the two would silence Q.
    fake.drives.Set('N', DriveType::NoRootDir, 0);
    app.AdvanceTime(3000);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 100 Мб", "Q : 100 Мб"));
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске Q"));  // Q's threshold, not N's

    // Once N answers as remote again, its line returns between C and Q without a new scan of the
    // drives.
    fake.drives.Set('N', DriveType::Remote, 70);
    app.AdvanceTime(3000);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 100 Мб", "N : 70 Мб", "Q : 100 Мб"));
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске Q", "Недостаточно места на диске Q"));
}

TEST_F(DriveListTest, UnderAQuotaTheListAndTheAlarmUseTheSpaceTheUserMayFill) {
    // The threshold of 200 lies between the user's 150 MB and the volume's 5,000, so the alarm
    // appears only if the user's figure is compared.
    fake.drives.Set('C', DriveType::Fixed, 150).volumeFreeBytes = 5'000 * testing_support::kMegabyte;
    Seed("C", "200");
    StartChecking();
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 150 Мб"));
    app.AdvanceTime(3000);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 150 Мб"));
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске C"));
}

// A threshold of the wrong type ends the start-up step in the error box; the check switched on
// afterwards must find a threshold for every watched drive (0 for those never read).
TEST(DriveList, AThresholdThatCannotBeReadLeavesEveryDriveAThreshold) {
    struct Case {
        char badLetter;
        std::vector<std::string> messages;
    };
    // Each of the three drives has 10 MB free and 20 seeded, so a drive whose threshold was read
    // would alarm. With C unreadable, reading stops at once and all three count as 0. With D
    // unreadable, C keeps its 20 while D and E count as 0.
    const Case cases[] = {
        {'C', {"Invalid data type for 'C'"}},  // C, D and E never read: no alarm
        {'D', {"Invalid data type for 'D'", "Недостаточно места на диске C"}},  // C read before D
    };
    for (const Case& c : cases) {
        Harness h;
        for (const char letter : {'C', 'D', 'E'}) {
            h.fake.drives.Set(letter, DriveType::Fixed, 10);
            h.Seed(std::string(1, letter), "20");
        }
        // Replaces the seeded text by a value of another registry type. The length 4 is given
        // because the string would otherwise end at its first zero byte.
        h.fake.registry.Put(kKey, std::string(1, c.badLetter), {platform::kRegDword, std::string("\x14\0\0\0", 4)});
        h.Start();
        // One threshold for each watched drive, even though reading broke off; the passes below
        // look one up for each drive.
        EXPECT_EQ(h.form->Disks().DiskThresholds().size(), 3u) << c.badLetter;
        h.form->PopupMenu2.Find("N21")->Click();  // the user switches the check on, every 3 s
        // Two passes run, yet C is reported once, because the first alarm raises the flag.
        h.app.AdvanceTime(6000);
        EXPECT_EQ(h.Texts(), c.messages) << c.badLetter;
        EXPECT_THAT(h.form->SrcList.Items(), ElementsAre("C : 10 Мб", "D : 10 Мб", "E : 10 Мб")) << c.badLetter;
    }
}

TEST_F(DriveListTest, TimerTicksInsideTheAlarmBoxRefreshTheListAndTheInterruptedPassResumes) {
    fake.drives.Set('C', DriveType::Fixed, 10);
    fake.drives.Set('D', DriveType::Fixed, 10);
    Seed("C", "20");
    Seed("D", "20");
    StartChecking();
    std::vector<std::vector<std::string>> listsSeen;
    app.ScriptMessageBoxes([&](const ui::MessageBoxRequest& box) {
        // Only the box about C runs passes from inside; the one about D is just answered. Each of
        // those nested passes finds C at 7 MB, below its threshold of 20.
        if (box.text.ends_with("C")) {
            fake.drives.Set('C', DriveType::Fixed, 7);
            app.AdvanceTime(6000);  // two more passes while the box is open
            listsSeen.push_back(form->SrcList.Items());
            // The flag is already up while the box is open, so the nested passes refresh the list
            // without stacking further boxes on it.
            EXPECT_EQ(app.MessageBoxLog().size(), 1u) << "a second alarm inside the box";
        }
        return ui::ModalResult::Ok;
    });
    app.AdvanceTime(3000);
    // After the box closes the outer pass goes on to D and reports it although the flag is set. So
    // the flag decides whether a pass may speak at its beginning, not for each drive.
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске C", "Недостаточно места на диске D"));
    ASSERT_EQ(listsSeen.size(), 1u);
    EXPECT_THAT(listsSeen[0], ElementsAre("C : 7 Мб", "D : 10 Мб"));
    // Ten more passes, all silent, since nobody cleared the flag.
    app.AdvanceTime(30000);
    EXPECT_EQ(Texts().size(), 2u);
}

// F stops answering (a network share after the VPN drops): nothing waits for it, its line keeps
// its last figure with a mark, it raises no alarm and gets no second question; its answer shows
// at once and its alarm comes with the next pass it answers in.
TEST_F(DriveListTest, ADriveThatStopsAnsweringKeepsItsFigureAndRaisesNothingUntilItAnswers) {
    fake.worker.threaded = true;
    fake.drives.Set('C', DriveType::Fixed, 500);
    fake.drives.Set('F', DriveType::Remote, 50);
    Seed("C", "100");
    Seed("F", "10");
    StartChecking();
    fake.worker.Answer();
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 500 Мб", "F : 50 Мб"));

    fake.drives.Hang('F');
    fake.drives.Locked([&] { fake.drives.drives['F'].freeBytes = 5 * testing_support::kMegabyte; });
    app.AdvanceTime(3000);
    fake.worker.Answer();
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 500 Мб", "F : 50 Мб")) << "shown before the limit";
    app.AdvanceTime(kLimit);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 500 Мб", "F : 50 Мб, нет ответа"));
    const int asked = fake.drives.spaceQueries;
    for (int pass = 0; pass < 5; ++pass) {  // a pass every 3 s: C answers, F does not
        app.AdvanceTime(3000 - kLimit);
        fake.worker.Answer();
        app.AdvanceTime(kLimit);
    }
    EXPECT_EQ(fake.drives.spaceQueries, asked + 5) << "F asked again while its question is out";
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 500 Мб", "F : 50 Мб, нет ответа"));
    EXPECT_THAT(Texts(), IsEmpty());

    fake.drives.Release('F');
    fake.worker.Answer();
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 500 Мб", "F : 5 Мб"));
    EXPECT_THAT(Texts(), IsEmpty());
    app.AdvanceTime(3000 - kLimit);
    fake.worker.Answer();
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске F"));
    app.AdvanceTime(30000);
    fake.worker.Answer();
    EXPECT_EQ(Texts().size(), 1u);
}

// A drive that hangs from the start: the start-up lines of the others come without it, it
// shows as not answering at the limit and takes its start-up line when it answers.
TEST_F(DriveListTest, TheStartGoesOnWithoutADriveThatDoesNotAnswer) {
    fake.worker.threaded = true;
    fake.drives.Set('C', DriveType::Fixed, 1234);
    fake.drives.Set('F', DriveType::Remote, 50);
    fake.drives.Hang('F');
    Start();
    fake.worker.Answer();
    EXPECT_THAT(form->SrcList.Items(), IsEmpty()) << "the start-up lines wait for the limit, not for F";
    app.AdvanceTime(kLimit);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 1234 М", "F : нет ответа"));
    EXPECT_EQ(form->Disks().WatchedDrives(), "CF");
    fake.drives.Release('F');
    fake.worker.Answer();
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 1234 М", "F : 50 Мб"));
}

// A figure that cannot be read is said, never read as 0 MB free: no false alarm; once it reads
// again below its threshold, the alarm comes.
TEST_F(DriveListTest, AFigureThatCannotBeReadRaisesNoAlarm) {
    fake.drives.Set('C', DriveType::Fixed, 500);
    fake.drives.Set('F', DriveType::Remote, 5).reports = false;
    Seed("F", "10");
    StartChecking();
    app.AdvanceTime(9000);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 500 Мб", "F : нет данных"));
    EXPECT_THAT(Texts(), IsEmpty());
    fake.drives.drives['F'].reports = true;
    app.AdvanceTime(3000);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 500 Мб", "F : 5 Мб"));
    EXPECT_THAT(Texts(), ElementsAre("Недостаточно места на диске F"));
}

TEST(DriveList, ArmingFollowsTheStore) {
    struct Case {
        const char* diskEn;    // nullptr: absent
        const char* timeDisk;  // nullptr: absent
        bool running;
        unsigned interval;
        std::vector<std::string> checked;  // of "Включено"/"Выключено"
        std::vector<std::string> checkedItems;
        const char* diskEnAfter;
    };
    // A usable interval is applied even when the check is off, but its menu item is then not
    // marked. DiskEn is written back in plain form: absent and "2" both become "0".
    const Case cases[] = {
        {nullptr, nullptr, false, 10000, {"pmDis"}, {}, "0"},
        {"0", "3000", false, 3000, {"pmDis"}, {}, "0"},
        {"2", "3000", false, 3000, {"pmDis"}, {}, "0"},  // only 1 means on
        {"1", "1800000", true, 1800000, {"pmEnb"}, {"N102"}, "1"},
        {"1", "3000", true, 3000, {"pmEnb"}, {"N21"}, "1"},
        {"1", "4000", true, 4000, {"pmEnb"}, {}, "1"},  // not an item's value: runs, nothing checked
        // Never chosen, or nonsense: the timer keeps its designed 10 s instead of spinning.
        {"1", nullptr, true, 10000, {"pmEnb"}, {}, "1"},
        {"1", "0", true, 10000, {"pmEnb"}, {}, "1"},
        {"1", "-5", true, 10000, {"pmEnb"}, {}, "1"},
    };
    for (const Case& c : cases) {
        Harness h;
        if (c.diskEn) h.Seed("DiskEn", c.diskEn);
        if (c.timeDisk) h.Seed("TimeDisk", c.timeDisk);
        h.Start();
        const std::string what = std::string(c.diskEn ? c.diskEn : "-") + "/" + (c.timeDisk ? c.timeDisk : "-");
        EXPECT_EQ(h.form->Disk.Running(), c.running) << what;
        EXPECT_EQ(h.form->Disk.Interval(), c.interval) << what;
        EXPECT_EQ(h.Checked(h.form->PopupMenu2.Items()), c.checked) << what;
        EXPECT_EQ(h.Checked(*h.form->PopupMenu2.Find("N12")), c.checkedItems) << what;
        EXPECT_EQ(h.Stored("DiskEn"), std::optional<std::string>(c.diskEnAfter)) << what;
        // TimeDisk is left as it was found: an absent value is not created, and "0" or "-5" is not
        // replaced by the 10000 in use.
        EXPECT_EQ(h.Stored("TimeDisk"), c.timeDisk ? std::optional<std::string>(c.timeDisk) : std::nullopt) << what;
    }
}

TEST_F(DriveListTest, MenuItemsSwitchTheCheckAndWriteTheStore) {
    fake.drives.Set('C', DriveType::Fixed, 100);
    Start();
    ui::PopupMenu& menu = form->PopupMenu2;
    std::vector<std::string> captions;
    std::vector<std::string> intervals;
    for (const auto& item : menu.Items().Items()) captions.push_back(item->Caption());
    for (const auto& item : menu.Find("N12")->Items()) intervals.push_back(item->Caption());
    EXPECT_THAT(captions, ElementsAre("Включено", "Выключено", "Обновление"));
    EXPECT_THAT(intervals, ElementsAre("3 сек", "5 сек", "10 сек", "20 сек", "30 сек", "1 минута", "2 минуты",
                                       "5 минут", "30 минут", "1 час"));

    // Choosing an interval also switches the check on: the store had no DiskEn before, and now the
    // timer runs and "1" is stored.
    menu.Find("N102")->Click();
    EXPECT_EQ(Stored("TimeDisk"), "1800000");
    EXPECT_EQ(Stored("DiskEn"), "1");
    EXPECT_TRUE(form->Disk.Running());
    EXPECT_EQ(form->Disk.Interval(), 1800000u);
    EXPECT_EQ(Checked(menu.Items()), std::vector<std::string>{"pmEnb"});

    // The interval marks exclude each other, so N102 loses its mark when N15 takes it.
    menu.Find("N15")->Click();
    EXPECT_EQ(Checked(*menu.Find("N12")), std::vector<std::string>{"N15"});
    EXPECT_EQ(Stored("TimeDisk"), "3600000");

    menu.Find("pmDis")->Click();
    EXPECT_FALSE(form->Disk.Running());
    EXPECT_EQ(Stored("DiskEn"), "0");
    EXPECT_EQ(Checked(menu.Items()), std::vector<std::string>{"pmDis"});
    EXPECT_EQ(Checked(*menu.Find("N12")), std::vector<std::string>{"N15"});  // keeps its mark
    fake.drives.Set('C', DriveType::Fixed, 50);
    // Two hours, twice the chosen interval, so a timer still running would have changed the line
    // to 50.
    app.AdvanceTime(7200000);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 100 Мб"));  // off: the start-up line stays

    // Switched on again, with the current interval counted from now.
    menu.Find("pmEnb")->Click();
    EXPECT_EQ(Stored("DiskEn"), "1");
    // One millisecond short of the hour nothing has happened; the next one runs the pass. The time
    // spent switched off does not count.
    app.AdvanceTime(3599999);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 100 Мб"));
    app.AdvanceTime(1);
    EXPECT_THAT(form->SrcList.Items(), ElementsAre("C : 50 Мб"));
}

TEST_F(DriveListTest, OpeningADrive) {
    struct Case {
        const char* what;
        int select;         // -1: none
        std::uint16_t key;  // 0: double-click
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"double-click on the second line", 1, 0, {"D:\\"}},
        {"Enter without a selection", -1, ui::keys::Return, {"C:\\"}},
        {"Shift+Enter on the third line", 2, ui::keys::Return, {"Q:\\"}},
        {"another key", 0, 'A', {}},
    };
    fake.drives.Set('C', DriveType::Fixed, 1);
    fake.drives.Set('D', DriveType::Remote, 1);
    fake.drives.Set('N', DriveType::Remote, 1);
    fake.drives.Set('Q', DriveType::Fixed, 1);
    StartChecking();
    // N goes away after start-up so that lines and watched drives differ: the third line is Q,
    // while the third watched drive is N. A line must open the drive it shows.
    fake.drives.Set('N', DriveType::NoRootDir, 0);
    app.AdvanceTime(3000);  // N loses its line: the lines are C, D, Q
    for (const Case& c : cases) {
        fake.shell.opened.clear();
        // With -1 nothing is selected, and Enter then opens the first line.
        form->SrcList.SetItemIndex(c.select);
        if (c.key == 0) {
            form->SrcList.DblClick();
        } else {
            // Shift is held in each of the key cases, including the one without a selection, so
            // Enter must work regardless of it.
            form->SrcList.KeyDown(c.key, {.shift = true});
        }
        std::vector<std::string> roots;
        // The program opened is the same each time and the drive root travels as its parameter.
        // The fake keeps only the last parameters, which is enough as a case opens one window at
        // most; when none opens, the loop does not run and the old parameters are not read.
        for (std::size_t i = 0; i < fake.shell.opened.size(); ++i) {
            EXPECT_EQ(fake.shell.opened[i], "explorer.exe") << c.what;
            roots.push_back(fake.shell.lastParameters);
        }
        EXPECT_EQ(roots, c.opened) << c.what;
    }
}

// No drive is seeded here. Enter without a selection normally falls back to the first line, so an
// empty list has to be caught before that line is used.
TEST_F(DriveListTest, OpeningWithAnEmptyListDoesNothing) {
    Start();
    form->SrcList.DblClick();
    form->SrcList.KeyDown(ui::keys::Return);
    EXPECT_THAT(fake.shell.opened, IsEmpty());
    EXPECT_THAT(app.MessageBoxLog(), IsEmpty());
}

}  // namespace

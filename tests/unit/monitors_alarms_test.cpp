// The alarms as notifications beside the tray icon: the choice, their coming back after the
// figure has recovered by the margin, the pause between two of them, and the warning colour of
// the lines and gauges below their thresholds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "monitors/alarm_guard.h"
#include "monitors/options_form.h"
#include "shell/main_form.h"
#include "support/fake_system.h"
#include "support/main_window_harness.h"

namespace {

using platform::DriveType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr unsigned kMinute = 60 * 1000;
constexpr std::uint64_t KB = 1024;
constexpr std::uint64_t GB = 1024 * 1024 * 1024;
const std::string kDiskC = "Недостаточно места на диске C";
const std::string kPhys = "Не достаточно физической памяти";
const std::string kVirt = "Не достаточно виртуальной памяти";

struct Harness : testing_support::MainWindowHarness {
    explicit Harness(bool notifications = true) {
        if (notifications) Seed("AlarmNotify", "1");
        app.EnableNotificationArea();
    }
    // Disk check on every 3 s.
    void StartChecking() {
        Seed("DiskEn", "1");
        Seed("TimeDisk", "3000");
        Start();
    }
    std::vector<std::string> Notified() const {
        std::vector<std::string> texts;
        for (const auto& n : app.NotificationLog()) texts.push_back(n.text);
        return texts;
    }
};

TEST(AlarmMargin, FivePercentOfTheThresholdAndAtLeastTheFloor) {
    EXPECT_EQ(monitors::AlarmMargin(1000, 1), 50u);
    EXPECT_EQ(monitors::AlarmMargin(19, 1), 1u);
    EXPECT_EQ(monitors::AlarmMargin(0, 1), 1u);
    EXPECT_EQ(monitors::AlarmMargin(100'000'000, 1'000'000), 5'000'000u);
    EXPECT_EQ(monitors::AlarmMargin(10'000'000, 1'000'000), 1'000'000u);
}

// One drive, threshold 1000 MB (margin 50 MB); each step sets its free space and lets time pass.
TEST(DiskNotifications, ComeBackAfterTheMarginAndNotWithinTenMinutes) {
    struct Step {
        const char* what;
        std::uint64_t freeMb;
        unsigned wait;
        std::vector<std::string> told;  // new notifications in this step
        bool warning;                   // the line's colour
    };
    const Step steps[] = {
        {"above", 1200, 3000, {}, false},
        {"falls", 900, 3000, {kDiskC}, true},
        {"stays below", 800, 3 * kMinute, {}, true},
        {"equal to the threshold", 1000, 3000, {}, false},
        {"back by less than the margin", 1049, 3000, {}, false},
        {"falls again", 900, 11 * kMinute, {}, true},
        {"back by the margin", 1050, 3000, {}, false},
        {"falls after the pause", 900, 3000, {kDiskC}, true},
        {"back", 2000, 3000, {}, false},
        {"falls within ten minutes of the last", 900, 3000, {}, true},
        {"still below when the pause ends", 900, 10 * kMinute, {kDiskC}, true},
    };
    Harness h;
    h.fake.drives.Set('C', DriveType::Fixed, 1200);
    h.Seed("C", "1000");
    h.StartChecking();
    std::size_t seen = 0;
    for (const Step& step : steps) {
        h.fake.drives.Set('C', DriveType::Fixed, step.freeMb);
        h.app.AdvanceTime(step.wait);
        const std::vector<std::string> told = h.Notified();
        EXPECT_EQ(std::vector<std::string>(told.begin() + static_cast<std::ptrdiff_t>(seen), told.end()), step.told)
            << step.what;
        seen = told.size();
        ASSERT_EQ(h.form->SrcList.Count(), 1) << step.what;
        EXPECT_EQ(h.form->SrcList.ItemColor(0) == ui::colors::Warning, step.warning) << step.what;
    }
    // Nothing took the focus or waited for the user.
    EXPECT_THAT(h.app.MessageBoxLog(), IsEmpty());
    EXPECT_EQ(h.app.BroughtToFront(), nullptr);
    for (const auto& n : h.app.NotificationLog()) {
        EXPECT_EQ(n.title, "Dalvoren");
        EXPECT_EQ(n.kind, ui::NotifyKind::Warning);
    }
}

TEST(DiskNotifications, EachDriveHasItsOwnAndOnlyFiguresReadInThePassCount) {
    Harness h;
    h.fake.drives.Set('C', DriveType::Fixed, 50);
    h.fake.drives.Set('D', DriveType::Fixed, 500);
    h.Seed("C", "100");
    h.Seed("D", "100");
    h.StartChecking();
    h.app.AdvanceTime(3000);
    EXPECT_THAT(h.Notified(), ElementsAre(kDiskC));
    // D falls a minute later: its own notification, whatever C's pause.
    h.fake.drives.Set('D', DriveType::Fixed, 10);
    h.app.AdvanceTime(kMinute);
    h.app.AdvanceTime(ui::kNotificationLimit);
    EXPECT_THAT(h.Notified(), ElementsAre(kDiskC, "Недостаточно места на диске D"));
    EXPECT_THAT(h.form->SrcList.Items(), ElementsAre("C : 50 Мб", "D : 10 Мб"));

    // A figure that cannot be read neither brings an alarm back nor keeps its colour.
    h.fake.drives.Set('C', DriveType::Fixed, 5000).reports = false;
    h.app.AdvanceTime(11 * kMinute);
    EXPECT_EQ(h.form->SrcList.Items()[0], "C : нет данных");
    EXPECT_EQ(h.form->SrcList.ItemColor(0), std::nullopt);
    h.fake.drives.Set('C', DriveType::Fixed, 50);
    h.app.AdvanceTime(3000);
    EXPECT_EQ(h.Notified().size(), 2u);
    EXPECT_EQ(h.form->SrcList.ItemColor(0), ui::colors::Warning);
}

// OK of the settings window brings the drives' alarms back; the pause still holds.
TEST(DiskNotifications, OkOfTheSettingsWindowRearmsThemAfterTheirPause) {
    Harness h;
    h.fake.drives.Set('C', DriveType::Fixed, 50, 500);
    h.Seed("C", "100");
    h.StartChecking();
    h.app.AdvanceTime(3000);
    ASSERT_THAT(h.Notified(), ElementsAre(kDiskC));
    h.form->MainMenu1.Find("N3")->Click();
    h.form->Options()->CorelButton1.Click();
    h.app.AdvanceTime(9 * kMinute);
    EXPECT_EQ(h.Notified().size(), 1u);
    h.app.AdvanceTime(kMinute + 3000);  // the first check after the pause
    EXPECT_THAT(h.Notified(), ElementsAre(kDiskC, kDiskC));
    // The settings window's own message is a box, as before.
    EXPECT_THAT(h.Texts(), ElementsAre("Новые параметры вступят в силу только после перезагрузки"));
}

// The box, the default: it stays once only until OK, whatever the drive does meanwhile; only the
// colour follows the figure.
TEST(DiskNotifications, TheBoxStaysOnceOnlyUntilOk) {
    Harness h(false);
    h.fake.drives.Set('C', DriveType::Fixed, 50);
    h.Seed("C", "100");
    h.StartChecking();
    h.app.AdvanceTime(3000);
    h.fake.drives.Set('C', DriveType::Fixed, 5000);
    h.app.AdvanceTime(3000);
    EXPECT_EQ(h.form->SrcList.ItemColor(0), std::nullopt);
    h.fake.drives.Set('C', DriveType::Fixed, 50);
    h.app.AdvanceTime(20 * kMinute);
    EXPECT_THAT(h.Texts(), ElementsAre(kDiskC));
    EXPECT_THAT(h.app.NotificationLog(), IsEmpty());
    EXPECT_EQ(h.form->SrcList.ItemColor(0), ui::colors::Warning);
}

// Physical threshold 1000 KB: its margin is the floor, 1,000,000 bytes, so it comes back at
// 2,024,000 bytes free (1976.6 KB). Virtual threshold 100,000 KB: 5 %, 5000 KB.
TEST(MemoryNotifications, ComeBackAfterTheMarginAndNotWithinTenMinutes) {
    struct Step {
        const char* what;
        std::uint64_t physKb, virtKb;
        unsigned wait;
        std::vector<std::string> told;
        bool physWarning, virtWarning;
    };
    const Step steps[] = {
        {"above", 5000, 200000, 1000, {}, false, false},
        {"physical falls", 999, 200000, 1000, {kPhys}, true, false},
        {"back by less than the margin", 1976, 200000, 11 * kMinute, {}, false, false},
        {"falls again", 500, 200000, 1000, {}, true, false},
        {"back by the margin", 1977, 200000, 1000, {}, false, false},
        {"falls after the pause", 999, 200000, 1000, {kPhys}, true, false},
        {"virtual falls", 999, 99999, 1000, {kVirt}, true, true},
        {"virtual back by less", 999, 104999, 1000, {}, true, false},
        {"virtual back by the margin", 999, 105000, 1000, {}, true, false},
        {"virtual falls within ten minutes", 999, 90000, 1000, {}, true, true},
        {"the pause ends", 999, 90000, 10 * kMinute, {kVirt}, true, true},
    };
    Harness h;
    h.Seed("MemEn", "1");
    h.Seed("MinPhys", "1000");
    h.Seed("MinVirt", "100000");
    h.fake.memory.status = {4 * GB, 5000 * KB, 4 * GB, 200000 * KB};
    h.Start();
    std::size_t seen = 0;
    for (const Step& step : steps) {
        h.fake.memory.status.availPhys = step.physKb * KB;
        h.fake.memory.status.availPageFile = step.virtKb * KB;
        h.app.AdvanceTime(step.wait);
        h.app.AdvanceTime(ui::kNotificationLimit);  // whatever was told has gone
        const std::vector<std::string> told = h.Notified();
        EXPECT_EQ(std::vector<std::string>(told.begin() + static_cast<std::ptrdiff_t>(seen), told.end()), step.told)
            << step.what;
        seen = told.size();
        EXPECT_EQ(h.form->gaPhys.ForeColor() == ui::colors::Warning, step.physWarning) << step.what;
        EXPECT_EQ(h.form->gaVirt.ForeColor() == ui::colors::Warning, step.virtWarning) << step.what;
    }
    EXPECT_THAT(h.app.MessageBoxLog(), IsEmpty());
    EXPECT_EQ(h.app.BroughtToFront(), nullptr);
}

TEST(AlarmChoice, TheSettingsWindowsBoxSavesAndAppliesAtOnce) {
    Harness h(false);
    h.fake.drives.Set('C', DriveType::Fixed, 50, 500);
    h.Seed("C", "100");
    h.Seed("MemEn", "1");
    h.Seed("MinPhys", "1000");
    h.fake.memory.status = {4 * GB, 5000 * KB, 4 * GB, 4 * GB};
    h.StartChecking();
    h.form->MainMenu1.Find("N3")->Click();
    monitors::TfmOptions& w = *h.form->Options();
    EXPECT_EQ(w.CheckBox2.Caption(), "Предупреждать уведомлением");
    EXPECT_FALSE(w.CheckBox2.Checked());
    w.CheckBox2.Click();
    EXPECT_EQ(h.Stored("AlarmNotify"), "1");
    w.Close();  // the close box keeps it: it was saved at the click
    h.fake.memory.status.availPhys = 10 * KB;
    h.app.AdvanceTime(3000);
    h.app.AdvanceTime(ui::kNotificationLimit);
    EXPECT_THAT(h.Notified(), ElementsAre(kPhys, kDiskC));
    EXPECT_THAT(h.Texts(), IsEmpty());

    // Back to the box.
    w.Show();
    w.CheckBox2.Click();
    EXPECT_EQ(h.Stored("AlarmNotify"), "0");
    h.fake.memory.status.availPhys = 5000 * KB;
    h.app.AdvanceTime(1000);
    h.fake.memory.status.availPhys = 10 * KB;
    h.app.AdvanceTime(1000);
    EXPECT_THAT(h.Texts(), ElementsAre(kPhys));
}

TEST(AlarmChoice, TheStoredChoiceOpensTickedAndAWrongValueIsReportedOnceAndMeansTheBox) {
    {
        Harness h;
        h.Start();
        h.form->MainMenu1.Find("N3")->Click();
        EXPECT_TRUE(h.form->Options()->CheckBox2.Checked());
    }
    Harness h(false);
    h.fake.registry.Put(testing_support::MainWindowHarness::kSettingsKey, "AlarmNotify", {platform::kRegBinary, "1"});
    h.fake.drives.Set('C', DriveType::Fixed, 50);
    h.Seed("C", "100");
    h.StartChecking();
    ASSERT_EQ(h.Texts().size(), 1u);
    EXPECT_EQ(h.Texts()[0], "Invalid data type for 'AlarmNotify'");
    EXPECT_TRUE(h.form->Disk.Running());
    h.app.AdvanceTime(9000);
    EXPECT_THAT(h.Texts(), ElementsAre("Invalid data type for 'AlarmNotify'", kDiskC));
}

}  // namespace

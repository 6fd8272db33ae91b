/*
 * Runs the main window's memory check against a faked system and reads the outcome from the
 * gauges, the tray hint, the settings store and the message log. A test sets the memory figures in
 * bytes and seeds the store, then calls Start, which takes the gauge ranges and the thresholds
 * from them, so start values must be in place by then. Advancing the scripted time makes the
 * Memory timer tick. A tick reads the free figures anew, so a test may change them between ticks
 * or from inside an open message box.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monitors/memory_monitor.h"
#include "shell/main_form.h"
#include "support/fake_system.h"
#include "support/main_window_harness.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::FakeSystem;

constexpr const char* kKey = testing_support::MainWindowHarness::kSettingsKey;
constexpr std::uint64_t KB = 1024;
// The product is worked out in int before it is widened: 2^30 still fits, a fourth factor of 1024
// would not.
constexpr std::uint64_t GB = 1024 * 1024 * 1024;

// Serves both as the base of the fixture and as a plain local object, for the table tests that
// need a new window for each case or build one by hand.
struct Harness : testing_support::MainWindowHarness {
    // Takes KB, as the gauges count, and stores bytes, as the system reports. The totals stay as
    // they are, so the ranges taken at the start still hold.
    void SetFree(std::uint64_t physKb, std::uint64_t virtKb) {
        fake.memory.status.availPhys = physKb * KB;
        fake.memory.status.availPageFile = virtKb * KB;
    }
};

struct MemoryGaugesTest : ::testing::Test, Harness {};

TEST_F(MemoryGaugesTest, TheFirstStartSetsTheRangesAndLeavesTheCheckOff) {
    // The order is total physical, free physical, total paging file, free paging file. 512 * 1024
    // * KB bytes become a gauge maximum of 524288, since the gauges count in KB.
    fake.memory.status = {512 * 1024 * KB, 100 * 1024 * KB, 1024 * 1024 * KB, 0};
    Start();
    EXPECT_EQ(form->gaPhys.MaxValue(), 512 * 1024);
    EXPECT_EQ(form->gaVirt.MaxValue(), 1024 * 1024);
    // 100 MB are free, yet the progress is 0: the figures are filled in by a tick, and none has
    // run.
    EXPECT_EQ(form->gaPhys.Progress(), 0);
    EXPECT_EQ(form->gaPhys.Text(), "");
    EXPECT_EQ(form->gaPhys.ForeColor(), ui::colors::Blue);
    EXPECT_EQ(form->gaVirt.ForeColor(), ui::colors::Blue);
    EXPECT_TRUE(form->gaPhys.GetFont().bold);
    EXPECT_EQ(form->gaPhys.GetPopupMenu(), &form->PopupMenu3);
    EXPECT_EQ(form->Label2.GetPopupMenu(), &form->PopupMenu3);
    EXPECT_FALSE(form->Memory.Running());
    // A missing value is written as "0" by the start itself, not merely treated as off.
    EXPECT_EQ(Stored("MemEn"), "0");
    // A minute passes and the hint is still the title, so no tick has replaced it.
    app.AdvanceTime(60000);
    EXPECT_EQ(form->TrayIcon.Hint(), "Dalvoren");
}

// A screen reader hears each gauge by the label above it, then the figure the gauge shows.
TEST_F(MemoryGaugesTest, AScreenReaderHearsEachGaugeByItsLabelThenItsFigure) {
    fake.memory.status = {512 * 1024 * KB, 0, 1024 * 1024 * KB, 0};
    SetFree(100 * 1024, 768 * 1024);  // 104 857 600 and 805 306 368 bytes
    Seed("MemEn", "1");
    Start();
    app.AdvanceTime(1000);
    // The share is cut, not rounded: 102400 of 524288 KB is 19.53 %, shown as 19. Megabytes are
    // counted as 1 000 000 bytes: 104 857 600 gives 104 and 805 306 368 gives 805.
    EXPECT_EQ(form->gaPhys.AccessibleName(), "Физическая: 19% (104 Мб)");
    EXPECT_EQ(form->gaVirt.AccessibleName(), "Виртуальная: 75% (805 Мб)");
    EXPECT_EQ(form->gaPhys.ShownText(), "19% (104 Мб)") << "the gauge itself shows no label";
}

TEST(MemoryGauges, ArmingFollowsTheStore) {
    // A nullptr leaves the value out of the store, which differs from storing another text.
    struct Case {
        const char* memEn;
        const char* timeMemory;
        bool running;
        unsigned interval;
        std::vector<std::string> checked;
        std::vector<std::string> checkedItems;
    };
    // Anything but "1" in MemEn leaves the check off, and then a stored 5000 is not applied
    // either: the interval stays 1000 and no interval item is ticked.
    const Case cases[] = {
        {nullptr, nullptr, false, 1000, {"pmMemDis"}, {}},
        {"2", "5000", false, 1000, {"pmMemDis"}, {}},
        {"1", nullptr, true, 1000, {"pmMemEn"}, {}},
        {"1", "5000", true, 5000, {"pmMemEn"}, {"N53"}},
        {"1", "60000", true, 60000, {"pmMemEn"}, {"N18"}},
        {"1", "4000", true, 1000, {"pmMemEn"}, {}},  // only an item sets the interval
    };
    for (const Case& c : cases) {
        Harness h;
        if (c.memEn) h.Seed("MemEn", c.memEn);
        if (c.timeMemory) h.Seed("TimeMemory", c.timeMemory);
        h.Start();
        const std::string what = std::string(c.memEn ? c.memEn : "-") + "/" + (c.timeMemory ? c.timeMemory : "-");
        EXPECT_EQ(h.form->Memory.Running(), c.running) << what;
        EXPECT_EQ(h.form->Memory.Interval(), c.interval) << what;
        EXPECT_EQ(h.Checked(h.form->PopupMenu3.Items()), c.checked) << what;
        // N16 holds the interval items, so its ticks are looked up apart from those of the on and
        // off items above.
        EXPECT_EQ(h.Checked(*h.form->PopupMenu3.Find("N16")), c.checkedItems) << what;
    }
}

TEST_F(MemoryGaugesTest, MenuItemsSwitchTheCheckAndWriteTheStore) {
    Start();
    ui::PopupMenu& menu = form->PopupMenu3;
    std::vector<std::string> captions;
    for (const auto& item : menu.Items().Items()) captions.push_back(item->Caption());
    EXPECT_THAT(captions, ElementsAre("Включено", "Выключено", "Обновление"));
    std::vector<std::string> intervals;
    for (const auto& item : menu.Find("N16")->Items()) intervals.push_back(item->Caption());
    EXPECT_THAT(intervals, ElementsAre("1 сек", "3 сек", "5 сек", "10 сек", "20 сек", "30 сек", "1 минута"));

    // Choosing an interval also switches the check on: it was off after this fresh start, and the
    // click stores both values and starts the timer.
    menu.Find("N302")->Click();
    EXPECT_EQ(Stored("TimeMemory"), "30000");
    EXPECT_EQ(Stored("MemEn"), "1");
    EXPECT_EQ(form->Memory.Interval(), 30000u);
    EXPECT_TRUE(form->Memory.Running());
    menu.Find("N31")->Click();
    // The mark moves: N302, ticked by the click before, is no longer in the list.
    EXPECT_EQ(Checked(*menu.Find("N16")), std::vector<std::string>{"N31"});

    // Switching off keeps the chosen interval, so that switching on again below resumes at 3000
    // without another choice.
    menu.Find("pmMemDis")->Click();
    EXPECT_EQ(Stored("MemEn"), "0");
    EXPECT_FALSE(form->Memory.Running());
    EXPECT_EQ(Checked(*menu.Find("N16")), std::vector<std::string>{"N31"});
    menu.Find("pmMemEn")->Click();
    EXPECT_EQ(Stored("MemEn"), "1");
    EXPECT_EQ(form->Memory.Interval(), 3000u);
}

TEST_F(MemoryGaugesTest, ATickShowsFreeMemoryInTheGaugesAndTheTrayHint) {
    // Above 4 GB: the figures must not be cut to 32 bits anywhere.
    fake.memory.status = {16 * GB, 8 * GB, 24 * GB, 6 * GB};
    Seed("MemEn", "1");
    Start();
    app.AdvanceTime(1000);
    // Text holds the part after the percentage. 8 GB are 8 589 934 592 bytes, hence 8589; 6 GB are
    // 6 442 450 944, hence 6442.
    EXPECT_EQ(form->gaPhys.Text(), " (8589 Мб)");
    EXPECT_EQ(form->gaPhys.Progress(), 8 * 1024 * 1024);
    EXPECT_EQ(form->gaPhys.Percent(), 50);
    EXPECT_EQ(form->gaVirt.Text(), " (6442 Мб)");
    EXPECT_EQ(form->gaVirt.Percent(), 25);
    EXPECT_EQ(form->TrayIcon.Hint(), "Физическая - 50% Виртуальная - 25%");

    // More free paging-file space than at start shows as 100 %.
    fake.memory.status.availPageFile = 30 * GB;
    app.AdvanceTime(1000);
    EXPECT_EQ(form->TrayIcon.Hint(), "Физическая - 50% Виртуальная - 100%");
}

// A paging file total of 0 gives the range 0 to 0. The percentage must then come out as 0 without
// a division by that total, and no error box may open.
TEST_F(MemoryGaugesTest, WithoutAPagingFileTheVirtualGaugeReadsZero) {
    fake.memory.status = {4 * GB, 1 * GB, 0, 0};
    Seed("MemEn", "1");
    Start();
    app.AdvanceTime(1000);
    EXPECT_EQ(form->gaVirt.MaxValue(), 0);
    EXPECT_EQ(form->gaVirt.Percent(), 0);
    EXPECT_EQ(form->TrayIcon.Hint(), "Физическая - 25% Виртуальная - 0%");
    EXPECT_THAT(app.MessageBoxLog(), IsEmpty());
}

TEST_F(MemoryGaugesTest, AMachineWithMoreThanTwoTerabytesStillFitsTheGauges) {
    // 6 TB of memory is more than 2^31 KB.
    fake.memory.status = {6144 * GB, 1536 * GB, 6144 * GB, 6144 * GB};
    Seed("MemEn", "1");
    // 1536 GB free are 1 610 612 736 KB, below this threshold, so the physical alarm is due.
    // MinVirt is not seeded, and the virtual alarm stays silent.
    Seed("MinPhys", "2147483647");  // about 2 TB: more than is free
    Start();
    app.AdvanceTime(1000);
    EXPECT_EQ(form->gaPhys.Percent(), 25);
    EXPECT_EQ(form->gaVirt.Percent(), 100);
    EXPECT_THAT(Texts(), ElementsAre("Не достаточно физической памяти"));
}

TEST(MemoryGauges, AlarmSequence) {
    // Thresholds: 1000 KB physical, 2000 KB virtual. Each step is one tick.
    struct Step {
        // The expected messages are those added since the step before; the colours are the state
        // after the step's tick.
        std::uint64_t physKb, virtKb;
        std::vector<std::string> newMessages;
        ui::Color phys, virt;
    };
    const ui::Color blue = ui::colors::Blue;
    const ui::Color red = ui::colors::Warning;  // drawn while below, and only then
    const std::string phys = "Не достаточно физической памяти";
    const std::string virt = "Не достаточно виртуальной памяти";
    // The rows share one window and depend on their order, because the alarm flag carries over.
    // Going below raises it and opens a box, and a value strictly above the threshold clears it.
    // Equality restores the blue but keeps the flag, which is why 900 after 1000 is silent while
    // 999 after 1001 alarms again.
    const Step steps[] = {
        {1000, 2000, {}, blue, blue},         // equal: nothing
        {999, 3000, {phys}, red, blue},       // below
        {500, 3000, {}, red, blue},           // still below: no repeat
        {1000, 3000, {}, blue, blue},         // equal: not below, the flag stays
        {900, 3000, {}, red, blue},           // flag still set: no repeat
        {1001, 3000, {}, blue, blue},         // above: cleared
        {999, 1999, {phys, virt}, red, red},  // both in one tick, physical first
        {2000, 2001, {}, blue, blue},        {0, 0, {phys, virt}, red, red},
    };
    Harness h;
    h.Seed("MemEn", "1");
    h.Seed("MinPhys", "1000");
    h.Seed("MinVirt", "2000");
    h.fake.memory.status = {4 * GB, 0, 4 * GB, 0};
    // Starts above both thresholds, so the first row begins with no alarm raised.
    h.SetFree(5000, 5000);
    h.Start();
    EXPECT_EQ(h.form->MemoryGauges().MinPhys(), 1000);
    std::size_t seen = 0;
    int n = 0;
    for (const Step& step : steps) {
        ++n;
        h.SetFree(step.physKb, step.virtKb);
        h.app.AdvanceTime(1000);
        const std::vector<std::string> texts = h.Texts();
        // The log grows from step to step, so the texts from index seen onward are the ones this
        // tick added.
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(seen), texts.end()),
                  step.newMessages)
            << "step " << n;
        seen = texts.size();
        EXPECT_EQ(h.form->gaPhys.ForeColor(), step.phys) << "step " << n;
        EXPECT_EQ(h.form->gaVirt.ForeColor(), step.virt) << "step " << n;
    }
    for (const auto& box : h.app.MessageBoxLog()) {
        EXPECT_EQ(box.caption, "Dalvoren");
        EXPECT_EQ(box.icon, ui::MsgIcon::None);
    }
    EXPECT_EQ(h.app.BroughtToFront(), h.form.get());
}

// No threshold is seeded, so both are 0. Even with nothing free, 0 is not below 0, and five ticks
// pass without a box or a change of colour.
TEST_F(MemoryGaugesTest, ThresholdZeroNeverAlarms) {
    Seed("MemEn", "1");
    SetFree(0, 0);
    Start();
    app.AdvanceTime(5000);
    EXPECT_THAT(app.MessageBoxLog(), IsEmpty());
    EXPECT_EQ(form->gaPhys.ForeColor(), ui::colors::Blue);
    EXPECT_EQ(app.BroughtToFront(), nullptr);
}

TEST_F(MemoryGaugesTest, TicksInsideTheAlarmBoxUpdateTheGaugesAndDoNotRepeatIt) {
    Seed("MemEn", "1");
    Seed("MinPhys", "1000");
    Seed("MinVirt", "1000");
    fake.memory.status = {4 * GB, 0, 4 * GB, 0};
    SetFree(500, 5000);
    Start();
    std::vector<std::string> hints;
    // The script runs while the box is open, so advancing the time here makes ticks run nested
    // inside the tick that opened the box.
    app.ScriptMessageBoxes([&](const ui::MessageBoxRequest& box) {
        // The virtual alarm's box calls this script too; the test on the text keeps it from
        // advancing the time a second time.
        if (box.text == "Не достаточно физической памяти") {
            EXPECT_EQ(form->gaPhys.ForeColor(), ui::colors::Warning);  // coloured before the box
            SetFree(400, 500);                                     // the other alarm comes up inside this box
            app.AdvanceTime(3000);
            EXPECT_EQ(form->gaPhys.Progress(), 400);
            hints.push_back(form->TrayIcon.Hint());
        }
        return ui::ModalResult::Ok;
    });
    app.AdvanceTime(1000);
    EXPECT_THAT(Texts(), ElementsAre("Не достаточно физической памяти", "Не достаточно виртуальной памяти"));
    // One entry means that the physical box opened once, although three ticks ran inside it with
    // 400 KB free.
    EXPECT_EQ(hints.size(), 1u);
    // The virtual alarm raised inside the box stays raised: the resumed tick must not clear it
    // with figures read before the box.
    app.AdvanceTime(10000);
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(form->gaVirt.ForeColor(), ui::colors::Warning);
}

}  // namespace

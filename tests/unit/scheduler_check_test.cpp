/*
 * Checks when the scheduler fires its tasks, what it does about minutes that passed unseen, and
 * how it starts programs. The fixture joins a scripted desktop, a faked task file and a clock
 * derived from the desktop's time, so one AdvanceTime call moves both the 60-second timer and the
 * clock, and changing the clock's offset imitates sleep, late ticks or a clock set by hand. Tasks
 * go into the file before Start loads it; messages then collect in shown and started programs in
 * processes.starts. The last tests run the same path through the complete main window.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "launcher/app_exec.h"
#include "scheduler/task_scheduler.h"
#include "shell/main_form.h"
#include "support/fake_system.h"
#include "support/main_window_harness.h"
#include "ui/timer.h"
#include "support/scripted_desktop.h"

namespace {

using namespace std::chrono;
using launcher::TWindowState;
using testing_support::FakeProcesses;
using testing_support::FakeProfile;

// A clock that runs with the scripted desktop's time; the offset sets it forward or back.
class RunningClock : public platform::Clock {
public:
    // Keeps a reference to the application, which must therefore outlive the clock.
    RunningClock(testing_support::ScriptedApplication& app, sys_seconds start) : app_(app), start_(start) {}
    // Splits the moment into whole days and the rest: the days give the date and the weekday,
    // counted from Sunday as 0, and the rest gives the time down to milliseconds.
    platform::DateTime Now() override {
        const sys_time<milliseconds> now = start_ + milliseconds(app_.ElapsedTime()) + offset;
        const sys_days date = floor<days>(now);
        const year_month_day ymd{date};
        const hh_mm_ss<milliseconds> time{now - date};
        return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(weekday{date}.c_encoding()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count())};
    }
    // The locale texts are deliberately useless: a scheduler that took its time or weekday from
    // them would match no task in these tests.
    std::string FormatShortDateLongTime(const platform::DateTime&) override { return {}; }
    std::string LongDayName(const platform::DateTime&) override { return "день по настройкам"; }

    // Added on top of the elapsed time, so it is the whole distance from the undisturbed clock,
    // not a further step. The timers do not see it and keep their pace.
    milliseconds offset{0};

private:
    testing_support::ScriptedApplication& app_;
    sys_seconds start_;
};

// Tuesday, 15 December 2026.
constexpr sys_days kTuesday = sys_days{2026y / December / 15};

// The defaults describe a daily message, so most rows need just a text and a time. A nullptr in
// windowsState leaves the key out of the file; the other fields are written even when empty.
struct Task {
    std::string text;
    std::string time;
    std::string run = "every";
    std::string fileName = {};
    const char* windowsState = nullptr;
    std::string directory = {};
};

// The scheduler with its timer in the scripted desktop, as the main window holds them.
struct Scheduler : ::testing::Test {
    // Declared first and so destroyed last, after the clock, the scheduler and the timer that hold
    // references to it.
    testing_support::ScriptedApplication app;
    FakeProfile profile;
    FakeProcesses processes;
    testing_support::FakeFiles files;
    launcher::TAppExec exec{processes, files};
    // These three are built in Start, because the clock needs the test's starting moment.
    std::unique_ptr<RunningClock> clock;
    std::unique_ptr<scheduler::TaskScheduler> tasks;
    std::unique_ptr<ui::Timer> shedule;
    std::vector<std::string> shown;  // message texts, in the order their boxes opened

    // The timer's first tick comes 60 seconds after this call, so the seconds of the starting time
    // decide where ticks fall: started at 9:04:30, they come at 9:05:30, 9:06:30 and so on.
    void Start(sys_seconds at) {
        app.SetTitle("Dalvoren");
        clock = std::make_unique<RunningClock>(app, at);
        tasks = std::make_unique<scheduler::TaskScheduler>(app, profile, *clock, exec, processes);
        shedule = std::make_unique<ui::Timer>(app, "Shedule", 60000, true);
        shedule->OnTimer = [this] { tasks->SheduleTimer(); };
        tasks->LoadTaskTable();
        // Calling an empty std::function throws, so a test without a script gets one that does
        // nothing.
        if (!script) script = [](const ui::MessageBoxRequest&) {};
        app.ScriptMessageBoxes([this](const ui::MessageBoxRequest& box) {
            // Error boxes carry the Stop icon and are left out; tests that expect them read the
            // message log. The text is noted before the script runs, so a box opened from inside
            // another is listed after it.
            if (box.icon != ui::MsgIcon::Stop) shown.push_back(box.text);
            script(box);
            return ui::ModalResult::Ok;
        });
    }
    // Writes one section, numbered from 1, and leaves Count alone, so that a test can add a task
    // during a run or let the two disagree.
    void Put(int number, const Task& task) {
        const std::string section = "Program" + std::to_string(number);
        auto put = [&](const char* key, const std::string& value) {
            profile.Put("Dalvoren.ini", section, key, value);
        };
        put("Text", task.text);
        put("Time", task.time);
        put("Run", task.run);
        put("FileName", task.fileName);
        put("Directory", task.directory);
        if (task.windowsState) put("WindowsState", task.windowsState);
    }
    void SetCount(int count) { profile.Put("Dalvoren.ini", "Task", "Count", std::to_string(count)); }
    void PutAll(const std::vector<Task>& list) {
        SetCount(static_cast<int>(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) Put(static_cast<int>(i) + 1, list[i]);
    }
    // A program that fails to start does not appear here, so the indexes count successful starts.
    std::vector<std::string> Started() {
        std::vector<std::string> lines;
        for (const auto& start : processes.starts) lines.push_back(start.commandLine);
        return lines;
    }

    std::function<void(const ui::MessageBoxRequest&)> script;
};

using Texts = std::vector<std::string>;

// The box of missed tasks: its first line, and its last when a program was among them.
constexpr const char* kMissedHead =
    "Время этих задач прошло, когда программа не могла их выполнить (компьютер спал, часы переводились "
    "или окно сообщения оставалось открытым):\n";
// Expected when at least one missed task was a program; a list of messages alone ends without it.
constexpr const char* kProgramsNotStarted =
    "\n\nПропущенные программы не запускаются с опозданием: запустите их сами, если нужно.";

TEST(RussianClockTexts, AreFixedWhateverTheLocale) {
    const sys_days monday = sys_days{2026y / December / 14};
    // Passes 0 as the weekday for every date, and 59 seconds with 999 milliseconds: the day name
    // has to come from the date, and the seconds must not push the minute up.
    const auto minute = [&](sys_days day, int h, int m) {
        const year_month_day ymd{day};
        return scheduler::ClockMinute({static_cast<int>(ymd.year()), static_cast<int>(unsigned(ymd.month())),
                                       static_cast<int>(unsigned(ymd.day())), 0, h, m, 59, 999});
    };
    // The row from 1960 lies before the epoch of the system clock, where a count of days is
    // negative and careless division would give the wrong weekday.
    const struct {
        sys_days day;
        int h, m;
        const char* time;
        const char* name;
    } cases[] = {
        {monday, 0, 0, "0:00", "понедельник"},   {monday, 9, 5, "9:05", "понедельник"},
        {monday + days(1), 14, 30, "14:30", "вторник"}, {monday + days(2), 23, 59, "23:59", "среда"},
        {monday + days(3), 12, 0, "12:00", "четверг"},  {monday + days(4), 1, 1, "1:01", "пятница"},
        {monday + days(5), 10, 10, "10:10", "суббота"}, {monday + days(6), 20, 9, "20:09", "воскресенье"},
        {sys_days{1960y / January / 3}, 7, 7, "7:07", "воскресенье"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scheduler::RussianShortTime(minute(c.day, c.h, c.m)), c.time);
        EXPECT_EQ(scheduler::RussianDayName(minute(c.day, c.h, c.m)), c.name);
    }
    // Minutes run on across midnight, so the distance between two of them is a plain subtraction.
    EXPECT_EQ(minute(monday, 0, 0) - minute(monday - days(1), 23, 59), 1);
}

TEST(TaskTimes, ReadAsTheMinuteOfTheDayOrNothingForATimeNoClockShows) {
    // The result is hours times 60 plus minutes: 9:05 is 545 and 23:59 is 1439. No real minute is
    // negative, so -1 can stand for an empty result.
    const struct {
        const char* time;
        int minutes;  // -1: none
    } cases[] = {
        {"9:05", 545},   {"09:05", 545}, {" 9:05", 545}, {"0:00", 0},   {"00:00", 0},   {"23:59", 1439},
        {"14:30", 870},  {"24:00", -1},  {"42:30", -1},  {"9:60", -1},  {"9 :05", -1},  {"9: 5", -1},
        {" 9:0 ", -1},   {"  :  ", -1},  {"", -1},       {"905", -1},   {"123:05", -1}, {"9:05:00", -1},
        {":05", -1},     {"9:5", -1},    {"9:05 ", -1},  {"+9:05", -1}, {"9.05", -1},
    };
    for (const auto& c : cases) {
        const std::optional<int> read = scheduler::TaskTimeMinutes(c.time);
        EXPECT_EQ(read.value_or(-1), c.minutes) << '"' << c.time << '"';
    }
}

TEST_F(Scheduler, FiresTasksWhoseTimeAndDayMatch) {
    PutAll({
        {"blank hour", " 9:05", "вторник"},
        {"every day", "9:05", "every"},
        {"another day", "9:05", "среда"},
        {"capitalised", "9:05", "Вторник"},
        {"leading zero", "09:05", "вторник"},
        {"other minute", "9:06", "every"},
        {"no time", "", "every"},
        {"no day", "9:05", ""},
        {"seconds too", "9:05:00", "every"},
        {"every, capitalised", "9:05", "Every"},
        {"trailing blank", "9:05 ", "every"},
        {"no such hour", "33:05", "every"},
        {"blank in the hour", "9 :05", "every"},
        {"minutes in one digit", "9:5", "every"},
    });
    // One tick follows, at 9:05:30.
    Start(kTuesday + 9h + 4min + 30s);
    app.AdvanceTime(60000);
    // Hour and minute compare as numbers: a leading zero fires at the clock's "9:05".
    EXPECT_EQ(shown, (Texts{"blank hour", "every day", "leading zero", "trailing blank"}));
    EXPECT_EQ(app.BroughtToFront(), nullptr);  // no main window in this fixture
}

TEST_F(Scheduler, TasksOfOneMinuteFireInOrderTheNextAfterTheBoxIsClosed) {
    PutAll({{"first", "9:05"}, {"", "9:05", "every", "C:\\second.exe"}, {"third", "9:05"}});
    script = [&](const ui::MessageBoxRequest& box) {
        if (box.text == "first") {
            // A box holds up the tasks after it: the program must not start until the first
            // message is closed.
            EXPECT_TRUE(processes.starts.empty());
        } else {
            EXPECT_EQ(processes.starts.size(), 1u);
        }
        app.AdvanceTime(30000);  // the user reads for half a minute
    };
    Start(kTuesday + 9h + 4min + 10s);
    app.AdvanceTime(60000);  // 9:05:10
    EXPECT_EQ(shown, (Texts{"first", "third"}));
    EXPECT_EQ(Started(), Texts{"C:\\second.exe"});
    // Ten more minutes of ticks show nothing new, so the tasks of 9:05 were not taken up again.
    app.AdvanceTime(10 * 60000);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(Scheduler, ABoxOpenAcrossAMinuteFiresTheNewMinutesTasksOnce) {
    PutAll({{"at 9:05", "9:05"}, {"at 9:06", "9:06"}, {"", "9:06", "every", "C:\\at906.exe"}, {"at 9:07", "9:07"}});
    // The tick that falls inside the first box runs a complete check of its own. When that box
    // closes, the outer check resumes with 9:05 and must not fire the tasks of 9:06 a second time.
    script = [&](const ui::MessageBoxRequest& box) {
        // The first box stays open over the tick of 9:06:40; the second over the minute boundary
        // to 9:07:10, where no tick falls.
        if (box.text == "at 9:05") app.AdvanceTime(70000);
        if (box.text == "at 9:06") app.AdvanceTime(20000);
    };
    Start(kTuesday + 9h + 4min + 40s);
    app.AdvanceTime(60000);  // 9:05:40
    EXPECT_EQ(shown, (Texts{"at 9:05", "at 9:06"}));
    EXPECT_EQ(Started(), Texts{"C:\\at906.exe"});
    app.AdvanceTime(60000);  // the ticks of 9:07:40, 9:08:40
    app.AdvanceTime(60000);
    EXPECT_EQ(shown, (Texts{"at 9:05", "at 9:06", "at 9:07"}));
    EXPECT_EQ(Started().size(), 1u);
}

TEST_F(Scheduler, ReloadsAfterEachFiredTaskAndKeepsTheCountOfItsWalk) {
    PutAll({{"first", "9:05"}, {"moved", "9:30"}});
    script = [&](const ui::MessageBoxRequest& box) {
        // The other message gets no change of the file, so the edit happens once, while the first
        // box is open.
        if (box.text != "first") return;
        // The task editor, open meanwhile, moves task 2 to now and adds task 3 for now.
        Put(2, {"moved", "9:05"});
        Put(3, {"added", "9:05"});
        SetCount(3);
    };
    Start(kTuesday + 9h + 4min + 30s);
    app.AdvanceTime(60000);
    // The file is read again after a fired task, so task 2 is met with its new time. The walk
    // still ends at the count of 2 it began with, so task 3 does not fire although the table
    // already holds it.
    EXPECT_EQ(shown, (Texts{"first", "moved"}));
    EXPECT_EQ(tasks->Table().count, 3);
    EXPECT_EQ(tasks->Table().entries[2].time, "9:05");
}

TEST_F(Scheduler, TheWeekdayIsTakenAtEachCheck) {
    PutAll({{"monday", "0:00", "понедельник"}, {"tuesday", "0:00", "вторник"}, {"daily", "0:00"}});
    Start(kTuesday - 1 * 24h + 23h + 58min + 30s);  // Monday 23:58:30
    app.AdvanceTime(2 * 60000);                    // 23:59:30, 0:00:30 on Tuesday
    // Loaded on Monday, yet the Monday task stays silent at midnight: the weekday belongs to the
    // minute being checked, not to the moment of loading.
    EXPECT_EQ(shown, (Texts{"tuesday", "daily"}));
    app.AdvanceTime(24 * 60 * 60000);  // a day later: Wednesday
    EXPECT_EQ(shown, (Texts{"tuesday", "daily", "daily"}));
}

TEST_F(Scheduler, EachClockMinuteIsCheckedOnceWhateverTheTicks) {
    PutAll({{"at 9:05", "9:05"}, {"at 9:06", "9:06"}, {"at 9:07", "9:07"}, {"at 9:08", "9:08"},
            {"at 9:09", "9:09"}, {"at 9:10", "9:10"}, {"at 9:20", "9:20"}, {"at 11:05", "11:05"}});
    // Made at 9:05:00, as after a restart within a minute whose tasks fired: the first check
    // covers the minute of the first tick only.
    Start(kTuesday + 9h + 5min);
    app.AdvanceTime(60000);  // tick at 9:06:00
    EXPECT_EQ(shown, (Texts{"at 9:06"}));

    // The next tick comes late, at 9:08:01: 9:07 was skipped and is checked all the same.
    clock->offset = 61s;
    // Undisturbed, this tick would read 9:07:00; the 61 seconds make it 9:08:01.
    app.AdvanceTime(60000);
    EXPECT_EQ(shown, (Texts{"at 9:06", "at 9:07", "at 9:08"}));

    // Ticks drift: two fall in 9:09 (9:09:01 and 9:09:59.5), which is checked once; the next,
    // at 9:11:00, checks 9:10 as well.
    app.AdvanceTime(60000);
    clock->offset = 59500ms;
    // 9:09:00 on the undisturbed clock plus 59.5 seconds is 9:09:59.5, still within the minute
    // already checked.
    app.AdvanceTime(60000);
    EXPECT_EQ(shown.back(), "at 9:09");
    EXPECT_EQ(shown.size(), 4u);
    clock->offset = 60s;
    // 9:10:00 plus 60 seconds is 9:11:00, one minute past the one still unchecked.
    app.AdvanceTime(60000);
    EXPECT_EQ(shown.back(), "at 9:10");
    EXPECT_EQ(shown.size(), 5u);

    // The clock is set back from 9:11 to 9:06: the repeated minutes fired already today.
    clock->offset = -5min;
    app.AdvanceTime(2 * 60000);  // 9:06:00, 9:07:00
    EXPECT_EQ(shown.size(), 5u);

    // A gap longer than a late tick (the computer slept) names what it passed over, in one box,
    // and checks the minute it ends in.
    clock->offset = 1h + 52min;  // the tick due at 9:13:00 comes at 11:05:00
    app.AdvanceTime(60000);
    // The gap from 9:07 to 11:05 also passes over 9:08, 9:09 and 9:10, but those fired earlier
    // today and are not listed. The list of missed tasks comes before the task of the current
    // minute.
    EXPECT_EQ(shown, (Texts{"at 9:06", "at 9:07", "at 9:08", "at 9:09", "at 9:10",
                            std::string(kMissedHead) + "\nвторник 9:20 — at 9:20", "at 11:05"}));
}

TEST_F(Scheduler, ARestartWithinAMinuteDoesNotFireItsTasksAgainAndALateFirstTickCatchesUp) {
    PutAll({{"at 9:05", "9:05"}, {"at 9:06", "9:06"}, {"at 9:07", "9:07"}});
    Start(kTuesday + 9h + 5min + 50s);  // restarted in the minute whose task fired
    clock->offset = 20s;               // the first tick comes late, at 9:07:10
    app.AdvanceTime(60000);
    // The minute of the start counts as done, and the check covers everything after it: 9:05 is
    // silent, 9:06 is caught up and 9:07 is on time.
    EXPECT_EQ(shown, (Texts{"at 9:06", "at 9:07"}));
}

TEST_F(Scheduler, AFailedStartInACatchUpLeavesTheLaterTasksChecked) {
    PutAll({{"", "9:06", "every", "C:\\missing.exe", "2"},
            {"after the failure, same minute", "9:06"},
            {"next minute", "9:07"},
            {"", "9:08", "every", "C:\\ok.exe", "2"}});
    // A result other than 0 makes the start of that one command line fail; the rest succeed.
    processes.startError = [](const std::string& line) { return line == "C:\\missing.exe" ? 2u : 0u; };
    Start(kTuesday + 9h + 4min + 30s);
    app.AdvanceTime(60000);  // 9:05:30
    clock->offset = 3min;    // the next tick comes at 9:09:30: 9:06 … 9:09 are checked in it
    app.AdvanceTime(60000);
    const auto& log = app.MessageBoxLog();
    // The log is read instead of shown, because shown leaves out the error box. The failure must
    // not end the walk through the minute, nor the walk through the minutes after it.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].icon, ui::MsgIcon::Stop);
    EXPECT_EQ(log[0].text, "Fichier non trouvé.");
    EXPECT_EQ(log[1].text, "after the failure, same minute");
    EXPECT_EQ(log[2].text, "next minute");
    EXPECT_EQ(Started(), Texts{"C:\\ok.exe"});
}

TEST_F(Scheduler, ATaskHeldUpByABoxFiresOnlyWithinItsFiveMinutesAndIsNamedAfter) {
    PutAll({{"read for 4 min", "9:05"}, {"", "9:05", "every", "C:\\soon.exe"},
            {"left open overnight", "23:00"}, {"", "23:00", "every", "C:\\backup.exe"},
            {"morning", "7:30"}, {"held up too", "23:00"}});
    // The timer goes on ticking inside the boxes, so later minutes are checked while an earlier
    // check waits for its box to close.
    script = [&](const ui::MessageBoxRequest& box) {
        if (box.text == "read for 4 min") app.AdvanceTime(4 * 60000);  // closed at 9:09:50
        if (box.text == "left open overnight") app.AdvanceTime(9 * 60 * 60000);
    };
    Start(kTuesday + 9h + 4min + 50s);
    app.AdvanceTime(60000);
    // The program due at 9:05 starts at 9:09:50, late but within five minutes of its time.
    EXPECT_EQ(Started(), Texts{"C:\\soon.exe"});
    app.AdvanceTime((13 * 60 + 55) * 60000);  // to 23:00:50
    // The box stayed open until 8:00: the backup of 23:00 does not start in the morning; the
    // tasks of the night fired meanwhile in the checks that ran inside the box.
    EXPECT_EQ(Started(), Texts{"C:\\soon.exe"});
    EXPECT_EQ(shown, (Texts{"read for 4 min", "left open overnight", "morning"}));
    // The next check names the two tasks held up, once.
    app.AdvanceTime(5 * 60000);
    // A message held up too long is treated like a program: it is named in the list and not shown
    // by itself. The lines follow the order of the tasks in the file.
    EXPECT_EQ(shown, (Texts{"read for 4 min", "left open overnight", "morning",
                            std::string(kMissedHead) + "\nвторник 23:00 — программа C:\\backup.exe, не запущена" +
                                "\nвторник 23:00 — held up too" + kProgramsNotStarted}));
    EXPECT_EQ(Started(), Texts{"C:\\soon.exe"});
}

// A laptop's day: the wall clock moves under the timers, which keep their pace.
TEST_F(Scheduler, ThreeHoursOfSleepNameEachPassedTaskOnceAndStartNoProgramLate) {
    PutAll({{"Обед", "10:30"},
            {"", "11:15", "every", "C:\\backup.exe", "1"},
            {"after waking", "13:02"},
            {"not today", "12:00", "среда"}});
    // A description, where there is one, stands in guillemets before the path; the tasks without
    // one show the path alone.
    profile.Put("Dalvoren.ini", "Program2", "Descript", "Резервная копия");
    Start(kTuesday + 9h + 59min + 30s);
    app.AdvanceTime(60000);        // 10:00:30
    clock->offset = 3h;            // asleep: the next tick comes at 13:01:30
    // The undisturbed clock would read 10:01:30 here. The gap ends at 13:01:30, so the task of
    // 13:02 is not part of it and fires normally at the following tick.
    app.AdvanceTime(60000);
    EXPECT_EQ(shown, Texts{std::string(kMissedHead) + "\nвторник 10:30 — Обед" +
                           "\nвторник 11:15 — программа «Резервная копия» C:\\backup.exe, не запущена" +
                           kProgramsNotStarted});
    EXPECT_TRUE(processes.starts.empty());
    app.AdvanceTime(10 * 60000);  // the next ticks name nothing again
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back(), "after waking");
    EXPECT_TRUE(processes.starts.empty());
}

TEST_F(Scheduler, AGapAcrossMidnightNamesEachDaysTasksOnTheirOwnDayAndAtMostTheLastDay) {
    PutAll({{"monday 23:00", "23:00", "понедельник"},
            {"tuesday 23:00", "23:00", "вторник"},
            {"daily 0:30", "0:30"},
            {"tuesday 1:00", "1:00", "вторник"},
            {"daily 21:00", "21:00"}});
    Start(kTuesday - 24h + 22h + 30s);  // Monday 22:00:30
    app.AdvanceTime(60000);
    clock->offset = 8h + 58min;  // the next tick comes on Tuesday at 7:00:30
    // 22:02:30 on Monday plus the offset gives Tuesday 7:00:30. The lines carry the weekday of the
    // missed minute, so one box names both Monday and Tuesday.
    app.AdvanceTime(60000);
    EXPECT_EQ(shown, Texts{std::string(kMissedHead) + "\nпонедельник 23:00 — monday 23:00" +
                           "\nвторник 0:30 — daily 0:30\nвторник 1:00 — tuesday 1:00"});
    // Asleep for three days, from Tuesday 7:01 to Friday 7:01: each task at most once, on the
    // weekday its minute fell on within the last day.
    clock->offset += 72h;
    app.AdvanceTime(60000);
    // Looking back one day from Friday 7:01 reaches Thursday 7:01. Thursday 21:00 and Friday 0:30
    // fall inside; Tuesday 23:00 and the daily tasks of the days between do not.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], std::string(kMissedHead) + "\nчетверг 21:00 — daily 21:00\nпятница 0:30 — daily 0:30");
}

TEST_F(Scheduler, AClockSetBackFiresNothingTwiceAndTheNextDayFiresAgain) {
    PutAll({{"", "10:15", "every", "C:\\backup.exe", "2"}, {"at 10:20", "10:20"}, {"at 9:45", "9:45"}});
    Start(kTuesday + 10h + 10min + 30s);
    app.AdvanceTime(20 * 60000);  // to 10:30:30
    EXPECT_EQ(Started(), Texts{"C:\\backup.exe"});
    EXPECT_EQ(shown, Texts{"at 10:20"});
    // Daylight saving ends: back one hour. 9:45 comes for the first time today; 10:15 and 10:20
    // come again.
    clock->offset = -1h;
    // From 9:30:30 to 10:40:30 on the clock set back, which passes over 9:45 for the first time
    // and over 10:15 and 10:20 for the second.
    app.AdvanceTime(70 * 60000);
    EXPECT_EQ(Started(), Texts{"C:\\backup.exe"});
    EXPECT_EQ(shown, (Texts{"at 10:20", "at 9:45"}));
    // A task is held back for the day it fired on, not for good: after a full day each one has
    // fired once more.
    app.AdvanceTime(24 * 60 * 60000);  // the next day, once each
    EXPECT_EQ(Started(), (Texts{"C:\\backup.exe", "C:\\backup.exe"}));
    EXPECT_EQ(shown, (Texts{"at 10:20", "at 9:45", "at 9:45", "at 10:20"}));
}

TEST_F(Scheduler, ATasksDirectoryServesItsOwnStartOnly) {
    PutAll({{"", "9:05", "every", "C:\\a.exe", "2", "Q:\\Missing"},
            {"", "9:06", "every", "C:\\b.exe", "2"},
            {"", "9:07", "every", "C:\\c.exe", "2", "D:\\Work\\"},
            {"", "9:08", "every", "C:\\d.exe", "2"}});
    // Makes entering this directory fail, so the first program is not started at all and an error
    // box takes its place.
    processes.missingDirectories["Q:\\Missing"] = 3;
    Start(kTuesday + 9h + 4min + 30s);
    app.AdvanceTime(4 * 60000);
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    EXPECT_EQ(app.MessageBoxLog()[0].text, "Invalid filename.");
    ASSERT_EQ(Started(), (Texts{"C:\\b.exe", "C:\\c.exe", "C:\\d.exe"}));
    // Index 0 is b.exe, because a.exe never started. It runs in the program's own directory:
    // neither the failed directory nor, later, that of c.exe may carry over to the next task.
    EXPECT_EQ(processes.starts[0].directory, "C:\\Start");
    // The closing backslash is dropped before the directory is used.
    EXPECT_EQ(processes.starts[1].directory, "D:\\Work");
    EXPECT_EQ(processes.starts[2].directory, "C:\\Start");
    // The directory is cleared after use, and the current directory of the process is the same as
    // before the tasks.
    EXPECT_EQ(exec.ExePath(), "");
    EXPECT_EQ(processes.currentDirectory, "C:\\Start");
}

TEST_F(Scheduler, ProgramTasksSetTheStartersStateNameAndDirectory) {
    PutAll({
        {"", "9:05", "every", "C:\\min.exe", "1"},
        {"", "9:05", "every", "C:\\normal.exe", "2", "C:\\Work\\"},
        {"", "9:05", "every", "C:\\max.exe", "3"},
        {"", "9:05", "every", "C:\\keeps.exe", nullptr},
        {"", "9:05", "every", "C:\\odd.exe", "5", "D:\\"},
        {"message wins", "9:05", "every", "C:\\never.exe", "1"},
    });
    Start(kTuesday + 9h + 4min + 30s);
    app.AdvanceTime(60000);
    ASSERT_EQ(Started(), (Texts{"C:\\min.exe", "C:\\normal.exe", "C:\\max.exe", "C:\\keeps.exe", "C:\\odd.exe"}));
    // Pairs of show command and directory. A missing WindowsState keeps the state of the program
    // before it, so keeps.exe starts with 3 like max.exe, and the out-of-range "5" changes nothing
    // either. "D:\\" keeps its backslash, because "D:" alone would mean the current directory on
    // that drive.
    const std::pair<int, const char*> expected[] = {
        {2, "C:\\Start"}, {1, "C:\\Work"}, {3, "C:\\Start"}, {3, "C:\\Start"}, {3, "D:\\"}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(processes.starts[i].showCommand, expected[i].first) << i;
        EXPECT_EQ(processes.starts[i].directory, expected[i].second) << i;
        EXPECT_EQ(processes.starts[i].creationFlags, 0x30u);
    }
    EXPECT_EQ(exec.WindowState(), TWindowState::wsMaximized);
    EXPECT_EQ(exec.ExeName(), "C:\\odd.exe");
    // A task with both a text and a file name shows the text and does not start the program.
    EXPECT_EQ(shown, Texts{"message wins"});
}

// A program that cannot start is shown in the error box; the tasks after it in the same minute
// still fire rather than being missed for good.
TEST_F(Scheduler, AFailedStartIsShownAndTheLaterTasksStillFire) {
    PutAll({{"", "9:05", "every", "C:\\missing.exe", "2"}, {"after", "9:05"}, {"", "9:05", "every", "C:\\ok.exe", "2"}});
    processes.startError = [](const std::string& line) { return line == "C:\\missing.exe" ? 2u : 0u; };
    Start(kTuesday + 9h + 4min + 30s);
    app.AdvanceTime(60000);
    // Both boxes are counted in the log, the error first, which shows that the walk went on in
    // order after the failed start.
    ASSERT_EQ(app.MessageBoxLog().size(), 2u);
    EXPECT_EQ(app.MessageBoxLog()[0].text, "Fichier non trouvé.");
    EXPECT_EQ(app.MessageBoxLog()[0].icon, ui::MsgIcon::Stop);
    EXPECT_EQ(app.MessageBoxLog()[1].text, "after");
    EXPECT_EQ(Started(), Texts{"C:\\ok.exe"});
}

TEST_F(Scheduler, TasksAboveOneHundredTakeNoPart) {
    // The count is kept as read, 150, although the check stops after entry 99, which is task 100.
    // The tasks in between have no section, hence no time, and stay silent.
    SetCount(150);
    Put(100, {"hundredth", "9:05"});
    Put(101, {"beyond", "9:05"});
    Start(kTuesday + 9h + 4min + 30s);
    EXPECT_EQ(tasks->Table().count, 150);
    EXPECT_EQ(tasks->Table().entries[99].time, "9:05");
    app.AdvanceTime(60000);
    EXPECT_EQ(shown, Texts{"hundredth"});
}

// An empty profile loads as a count of 0; ten ticks then open no box and start nothing.
TEST_F(Scheduler, NoFileMeansNoTasks) {
    Start(kTuesday + 9h + 4min + 30s);
    app.AdvanceTime(10 * 60000);
    EXPECT_EQ(tasks->Table().count, 0);
    EXPECT_TRUE(app.MessageBoxLog().empty());
    EXPECT_TRUE(processes.starts.empty());
}

TEST(MainWindowTasks, LoadAtCreationAndFireFromTheSheduleTimer) {
    testing_support::FakeSystem fake;  // the clock stands at Tuesday 9:05:00
    fake.profile.Put("Dalvoren.ini", "Task", "Count", "2");
    fake.profile.Put("Dalvoren.ini", "Program1", "Text", "Позвонить");
    fake.profile.Put("Dalvoren.ini", "Program1", "Time", " 9:06");
    fake.profile.Put("Dalvoren.ini", "Program1", "Run", "вторник");
    fake.profile.Put("Dalvoren.ini", "Program2", "Time", "9:06");
    fake.profile.Put("Dalvoren.ini", "Program2", "Run", "every");
    fake.profile.Put("Dalvoren.ini", "Program2", "FileName", "C:\\Tools\\backup.exe");
    fake.profile.Put("Dalvoren.ini", "Program2", "WindowsState", "1");
    testing_support::ScriptedApplication app;
    app.SetTitle("Dalvoren");
    shell::TForm1 form(app, fake.system);
    app.SetMainForm(&form);
    // Creation loads the tasks, so the file had to be filled before it.
    form.Create();
    // Drops whatever creation showed, so that the log afterwards holds just the task's message.
    app.ClearMessageBoxLog();

    // This clock does not follow the scripted time: it is set by hand, and AdvanceTime merely
    // makes the timer tick. It has to be moved first, or the tick would still see 9:05.
    fake.clock.now.minute = 6;
    app.AdvanceTime(60000);
    ASSERT_EQ(app.MessageBoxLog().size(), 1u);
    EXPECT_EQ(app.MessageBoxLog()[0].text, "Позвонить");
    EXPECT_EQ(app.MessageBoxLog()[0].caption, "Dalvoren");
    // With a main form set, a firing message brings the window to the front.
    EXPECT_EQ(app.BroughtToFront(), &form);
    ASSERT_EQ(fake.processes.starts.size(), 1u);
    EXPECT_EQ(fake.processes.starts[0].commandLine, "C:\\Tools\\backup.exe");
    EXPECT_EQ(form.AppExec1.WindowState(), TWindowState::wsMinimized);
}

TEST(MainWindowTasks, AResumeOrAClockChangeChecksAtOnce) {
    testing_support::MainWindowHarness h;  // the clock stands at Tuesday 9:05:00
    h.fake.profile.Put("Dalvoren.ini", "Task", "Count", "2");
    h.fake.profile.Put("Dalvoren.ini", "Program1", "Text", "Позвонить");
    h.fake.profile.Put("Dalvoren.ini", "Program1", "Time", "9:20");
    h.fake.profile.Put("Dalvoren.ini", "Program1", "Run", "every");
    h.fake.profile.Put("Dalvoren.ini", "Program2", "Text", "Сейчас");
    h.fake.profile.Put("Dalvoren.ini", "Program2", "Time", "9:25");
    h.fake.profile.Put("Dalvoren.ini", "Program2", "Run", "every");
    h.Start();
    h.app.ClearMessageBoxLog();

    h.fake.clock.now.minute = 25;  // woken 20 minutes later, before any tick
    // Checks at once, with no time advanced. The 20 minutes since 9:05 are more than a late tick,
    // so the task of 9:20 is named as missed while that of the current minute, 9:25, fires.
    h.form->ClockMoved();
    ASSERT_EQ(h.app.MessageBoxLog().size(), 2u);
    EXPECT_EQ(h.app.MessageBoxLog()[0].text, std::string(kMissedHead) + "\nвторник 9:20 — Позвонить");
    EXPECT_EQ(h.app.MessageBoxLog()[1].text, "Сейчас");
    // The clock still stands at 9:25, a minute already checked, so neither this call nor the tick
    // after it shows anything.
    h.form->ClockMoved();  // resumed twice, as the system says it
    h.app.AdvanceTime(60000);
    EXPECT_EQ(h.app.MessageBoxLog().size(), 2u);
}

TEST(MainWindowTasks, ATaskFileThatCannotBeReachedIsSaidOnceNamingIt) {
    testing_support::MainWindowHarness h;
    // Has to be set before Start, because the file is first read while the window is created.
    h.fake.profile.reachable = false;
    h.Start();
    const std::string path = scheduler::PrepareTaskFile(h.fake.files);
    ASSERT_EQ(h.app.MessageBoxLog().size(), 1u);
    // rfind with position 0 tests for a prefix, so the message may go on after the path with
    // wording this test does not fix.
    EXPECT_EQ(h.app.MessageBoxLog()[0].text.rfind("Файл задач " + path + " недоступен", 0), 0u)
        << h.app.MessageBoxLog()[0].text;
    // Ten more ticks find the file still out of reach and must not repeat the message.
    h.app.AdvanceTime(10 * 60000);
    EXPECT_EQ(h.app.MessageBoxLog().size(), 1u);
}

}  // namespace

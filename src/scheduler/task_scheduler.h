#pragma once
// The minute check: the main window's in-memory task table and the check that fires the tasks
// whose time and day match the clock.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "launcher/app_exec.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "task_file.h"
#include "ui/application.h"

namespace scheduler {

// Tasks above this number take no part in firing.
inline constexpr int kTaskTableSize = 100;
inline constexpr std::size_t kTableTimeLength = 5;
inline constexpr std::size_t kTableDayLength = 11;
// A tick at most this many minutes after the last checked minute still checks each minute it
// skipped; after a longer gap (the computer slept, or the clock was put forward) the tasks of the
// skipped minutes are named in one box instead, their messages with them, and no program of theirs
// starts late. A task held up longer than this by a message box of an earlier task is named so too.
inline constexpr std::int64_t kMaxLateMinutes = 5;
// A gap names the tasks of its last day only: each task at most once.
inline constexpr std::int64_t kMissedMinutesShown = 24 * 60;

struct TaskTableEntry {
    std::string time;  // the first 5 characters of Time
    std::string day;   // the first 11 characters of Run
};

struct TaskTable {
    std::int32_t count = 0;  // Count at the last load
    std::array<TaskTableEntry, kTaskTableSize> entries;  // entry i is task i + 1
};

// Clock minutes, counted from 1 January 1970 0:00 of the local clock.
std::int64_t ClockMinute(const platform::DateTime& when);
// The Russian short time of a minute: the hour without a leading zero, ":", two minute digits,
// on the 24-hour clock ("9:05", "14:30"), whatever the system's regional settings.
std::string RussianShortTime(std::int64_t minute);
// The lower-case Russian name of the minute's weekday ("понедельник" … "воскресенье").
std::string RussianDayName(std::int64_t minute);

// A task whose minute passed unchecked: what the box of missed tasks says of it.
struct MissedTask {
    std::int64_t minute = 0;  // the clock minute it was due in
    std::string text;         // a message task when not empty
    std::string descript;
    std::string fileName;
    bool operator==(const MissedTask&) const = default;
};

// The box's text: one line per task, in the order given, and what became of them.
std::string MissedTasksText(const std::vector<MissedTask>& missed);

class TaskScheduler {
public:
    // The first check begins with the minute after the one the scheduler is made in, so it
    // normally covers the minute of the first tick alone: a restart within a minute whose tasks
    // fired does not fire them again, and a first tick that comes late still catches up. The processes
    // are the starter's: a task's directory is made current for its own start only.
    TaskScheduler(ui::Application& app, platform::Profile& profile, platform::Clock& clock,
                  launcher::TAppExec& exec, platform::Processes& processes, std::string taskFileName = kTaskFileName);

    const TaskTable& Table() const { return table_; }
    TaskFile& File() { return file_; }

    void LoadTaskTable();
    // Says once, naming the file, when the task file's path cannot be used at all.
    void TellIfUnreachable();
    // One tick of the Shedule timer: every clock minute since the last check is checked once, and
    // a task fires at most once at its minute of a day, however the clock moves. Also run at once
    // when the computer resumes or the clock is changed.
    void SheduleTimer();

private:
    void CheckMinute(std::int64_t minute);
    // Names the due tasks of the minutes from `first` to before `end` as missed.
    void CollectMissed(std::int64_t first, std::int64_t end);
    void Miss(int number, std::int64_t minute);
    void ShowMissed();
    // Records the task's minute; false when it fired (or was named) at that minute already.
    bool Take(int number, std::int64_t minute);
    void Fire(int number);
    void StartProgram(const std::string& section);

    ui::Application& app_;
    platform::Profile& profile_;
    platform::Clock& clock_;
    launcher::TAppExec& exec_;
    platform::Processes& processes_;
    TaskFile file_;
    TaskTable table_;
    std::int64_t nextMinute_;  // the first minute that no check has taken yet
    // The tasks' minutes taken, as (task number, clock minute); kept for two days.
    std::set<std::pair<int, std::int64_t>> taken_;
    std::vector<MissedTask> missed_;  // named by the next check
    bool missedBoxOpen_ = false;
};

}  // namespace scheduler

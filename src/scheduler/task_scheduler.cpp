#include "task_scheduler.h"

#include <algorithm>
#include <chrono>

#include "base/utf8.h"

namespace scheduler {

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;

// Sunday first, as the system counts weekdays.
constexpr std::array<const char*, 7> kRussianDayNames = {"воскресенье", "понедельник", "вторник", "среда",
                                                         "четверг",     "пятница",     "суббота"};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t ClockMinute(const platform::DateTime& when) {
    using namespace std::chrono;
    const sys_days date{year{when.year} / month{static_cast<unsigned>(when.month)} /
                        day{static_cast<unsigned>(when.day)}};
    return std::int64_t{date.time_since_epoch().count()} * kMinutesPerDay + when.hour * 60 + when.minute;
}

std::string RussianShortTime(std::int64_t minute) {
    const std::int64_t ofDay = minute - FloorDiv(minute, kMinutesPerDay) * kMinutesPerDay;
    const std::int64_t minutes = ofDay % 60;
    return std::to_string(ofDay / 60) + (minutes < 10 ? ":0" : ":") + std::to_string(minutes);
}

std::string RussianDayName(std::int64_t minute) {
    using namespace std::chrono;
    const weekday day{sys_days{days{FloorDiv(minute, kMinutesPerDay)}}};
    return kRussianDayNames[day.c_encoding()];
}

std::string MissedTasksText(const std::vector<MissedTask>& missed) {
    std::string text = "Время этих задач прошло, когда программа не могла их выполнить (компьютер спал, часы "
                       "переводились или окно сообщения оставалось открытым):\n";
    bool programs = false;
    for (const MissedTask& task : missed) {
        text.append("\n").append(RussianDayName(task.minute)).append(" ").append(RussianShortTime(task.minute));
        text.append(" — ");
        if (!task.text.empty()) {
            text.append(task.text);
            continue;
        }
        programs = true;
        text.append("программа ");
        if (!task.descript.empty()) text.append("«").append(task.descript).append("» ");
        text.append(task.fileName.empty() ? std::string("(файл не задан)") : task.fileName);
        text.append(", не запущена");
    }
    if (programs) text += "\n\nПропущенные программы не запускаются с опозданием: запустите их сами, если нужно.";
    return text;
}

TaskScheduler::TaskScheduler(ui::Application& app, platform::Profile& profile, platform::Clock& clock,
                             launcher::TAppExec& exec, platform::Processes& processes, std::string taskFileName)
    : app_(app), profile_(profile), clock_(clock), exec_(exec), processes_(processes), file_(profile, std::move(taskFileName)),
      nextMinute_(ClockMinute(clock.Now()) + 1) {}

void TaskScheduler::LoadTaskTable() {
    const std::int32_t count = file_.TaskCount();
    const int loaded = std::min<std::int32_t>(count, kTaskTableSize);
    for (int number = 1; number <= loaded; ++number) {
        const std::string section = TaskSection(number);
        TaskTableEntry& entry = table_.entries[static_cast<std::size_t>(number - 1)];
        // The task file's texts are single-byte, so its characters count.
        entry.time = base::LeadingCharacters(file_.ReadText(section, kTimeKey), kTableTimeLength);
        entry.day = base::LeadingCharacters(file_.ReadText(section, kRunKey), kTableDayLength);
    }
    table_.count = count;
}

void TaskScheduler::TellIfUnreachable() {
    if (profile_.CanReach(file_.FileName())) return;
    app_.ShowMessage(std::string("Файл задач ").append(file_.FileName()) +
                     " недоступен: путь к нему нельзя передать системе (в имени папки есть знаки, которых нет "
                     "в кодовой странице системы, а короткого имени у папки нет). Задачи не выполняются и не "
                     "сохраняются.");
}

void TaskScheduler::SheduleTimer() {
    const std::int64_t now = ClockMinute(clock_.Now());
    // What is taken is kept for two days: the clock is not set back further than that.
    std::erase_if(taken_, [now](const auto& taken) { return taken.second < now - 2 * kMinutesPerDay; });
    std::int64_t first = nextMinute_;
    if (now == first - 1) {  // this minute has had its check already
        ShowMissed();
        return;
    }
    if (now < first - 1) {
        first = now;  // the clock was set back: its minutes come again, their tasks taken fire no more
    } else if (now - first >= kMaxLateMinutes) {
        CollectMissed(first, now);  // a gap, no mere late tick
        first = now;
    }
    // Taken before any task fires: a check that runs inside a message box of this one goes on
    // with the minutes after these.
    nextMinute_ = now + 1;
    ShowMissed();
    // A failed start is shown where it happens (CheckMinute); nothing else raises here.
    for (std::int64_t minute = first; minute < now; ++minute) app_.Dispatch([this, minute] { CheckMinute(minute); });
    CheckMinute(now);
}

bool TaskScheduler::Take(int number, std::int64_t minute) { return taken_.emplace(number, minute).second; }

void TaskScheduler::CollectMissed(std::int64_t first, std::int64_t end) {
    const int count = std::min<std::int32_t>(table_.count, kTaskTableSize);
    std::vector<std::pair<int, int>> timed;  // (task number, minute of the day)
    for (int number = 1; number <= count; ++number)
        if (const auto time = TaskTimeMinutes(table_.entries[static_cast<std::size_t>(number - 1)].time))
            timed.emplace_back(number, *time);
    for (std::int64_t minute = std::max(first, end - kMissedMinutesShown + 1); minute < end; ++minute) {
        const int time = static_cast<int>(minute - FloorDiv(minute, kMinutesPerDay) * kMinutesPerDay);
        for (const auto& [number, taskTime] : timed) {
            if (taskTime != time) continue;
            const std::string& day = table_.entries[static_cast<std::size_t>(number - 1)].day;
            if (day != kEveryDay && day != RussianDayName(minute)) continue;
            if (Take(number, minute)) Miss(number, minute);
        }
    }
}

void TaskScheduler::Miss(int number, std::int64_t minute) {
    const std::string section = TaskSection(number);
    missed_.push_back({minute, file_.ReadText(section, kTextKey), file_.ReadText(section, kDescriptKey),
                       file_.ReadText(section, kFileNameKey)});
}

void TaskScheduler::ShowMissed() {
    // One box at a time: what a check inside it finds waits for the check after it.
    if (missed_.empty() || missedBoxOpen_) return;
    const std::vector<MissedTask> missed = std::move(missed_);
    missed_.clear();
    struct Closed {
        bool& open;
        ~Closed() { open = false; }
    } closed{missedBoxOpen_ = true};
    app_.ShowMessage(MissedTasksText(missed));
    app_.BringToFront();
}

void TaskScheduler::CheckMinute(std::int64_t minute) {
    // Each check keeps its own position and count; a reload or a nested check changes neither.
    const int count = std::min<std::int32_t>(table_.count, kTaskTableSize);
    if (count <= 0) return;
    // Hour and minute are compared as numbers: "09:05" is the clock's "9:05".
    const int time = static_cast<int>(minute - FloorDiv(minute, kMinutesPerDay) * kMinutesPerDay);
    const std::string day = RussianDayName(minute);
    for (int number = 1; number <= count; ++number) {
        const TaskTableEntry& entry = table_.entries[static_cast<std::size_t>(number - 1)];
        if (TaskTimeMinutes(entry.time) != time) continue;
        if (entry.day != day && entry.day != kEveryDay) continue;
        // Fired at this minute already: the clock was set back, or a check inside a box took it.
        if (!Take(number, minute)) continue;
        // A message box of an earlier task held this check up for longer than a late tick may
        // catch up: the task's moment has passed, and the next check names it.
        if (ClockMinute(clock_.Now()) - minute >= kMaxLateMinutes) {
            Miss(number, minute);
            continue;
        }
        // A program that cannot start is shown in the error box; the tasks after it still fire.
        app_.Dispatch([this, number] { Fire(number); });
        LoadTaskTable();
    }
}

void TaskScheduler::Fire(int number) {
    const std::string section = TaskSection(number);
    const std::string text = file_.ReadText(section, kTextKey);
    if (!text.empty()) {
        app_.ShowMessage(text);
        app_.BringToFront();
        return;
    }
    switch (file_.ReadInteger(section, kWindowsStateKey, 0)) {
        case kLaunchMinimized: exec_.SetWindowState(launcher::TWindowState::wsMinimized); break;
        case kLaunchNormal: exec_.SetWindowState(launcher::TWindowState::wsNormal); break;
        case kLaunchMaximized: exec_.SetWindowState(launcher::TWindowState::wsMaximized); break;
        default: break;  // the starter keeps the state it was last given
    }
    exec_.SetExeName(file_.ReadText(section, kFileNameKey));
    StartProgram(section);
}

void TaskScheduler::StartProgram(const std::string& section) {
    const std::string directory = file_.ReadText(section, kDirectoryKey);
    if (directory.empty()) {
        exec_.Execute();
        return;
    }
    // The task's directory serves its own start only: a bad or relative one must not stay in the
    // starter, nor as the program's current directory, for the starts after it.
    struct Restore {
        launcher::TAppExec& exec;
        platform::Processes& processes;
        std::string exePath;
        std::string current;
        ~Restore() {
            exec.SetExePath(exePath);
            // Failing, it leaves the directory the task's start made current; nothing better is left.
            processes.ChangeDirectory(current);
        }
    } restore{exec_, processes_, exec_.ExePath(), processes_.CurrentDirectory()};
    exec_.SetExePath(directory);
    exec_.Execute();
}

}  // namespace scheduler

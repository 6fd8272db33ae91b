// The task file as another tool may leave it (any Count, any Time and Run texts), tasks saved over
// it, and the minute check over a clock that ticks late now and then. A saved task whose texts fit
// Windows-1251 reads back as the profile gives texts back; one with a text that does not is
// refused with ETextNotStorable and the file stays as it was. The clock also jumps (sleep, a clock
// set ahead or back) and message boxes hold it up. Each due task fires at most once at its minute
// (the clock set back fires nothing again), in the order of minutes and, within a minute, of task
// numbers, while its minute is less than five minutes old; a task whose minute the clock passed
// over, or that a box held up longer, is named once in the box the next check shows, with no
// program started late; a program that cannot start shows its error box and the tasks after it
// still fire; nothing else fires.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "property.h"
#include "scheduler/task_scheduler.h"
#include "shared/number_reader.h"
#include "shared/text_codec.h"
#include "support/fake_system.h"
#include "utf8.h"
#include "support/scripted_desktop.h"

using namespace scheduler;

namespace {

constexpr std::int64_t kDay = 24 * 60;
// The box of missed tasks: its first line, and its last when a program was among them.
constexpr const char* kMissedHead =
    "Время этих задач прошло, когда программа не могла их выполнить (компьютер спал, часы переводились "
    "или окно сообщения оставалось открытым):\n";
constexpr const char* kProgramsNotStarted =
    "\n\nПропущенные программы не запускаются с опозданием: запустите их сами, если нужно.";
const char* const kDays[] = {"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"};

platform::DateTime At(std::int64_t minute) {
    using namespace std::chrono;
    const std::int64_t day = minute >= 0 ? minute / kDay : (minute - kDay + 1) / kDay;
    const year_month_day date{sys_days{days{day}}};
    const std::int64_t ofDay = minute - day * kDay;
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), 0, static_cast<int>(ofDay / 60),
            static_cast<int>(ofDay % 60), 0, 0};
}

// How the task table spells a minute and its day, written out here from the rules.
std::string TimeText(std::int64_t minute) {
    const std::int64_t ofDay = ((minute % kDay) + kDay) % kDay;
    const std::int64_t m = ofDay % 60;
    return std::to_string(ofDay / 60) + (m < 10 ? ":0" : ":") + std::to_string(m);
}
// A time of the table fires at the minute when, read as one or two hour digits, ":" and two
// minute digits, it names that hour and minute ("09:05" as well as "9:05").
// The minute of the day it names, or -1.
int ClockTime(const std::string& time) {
    static const std::regex kClock("([0-9]{1,2}):([0-9]{2})");
    std::smatch parts;
    if (!std::regex_match(time, parts, kClock)) return -1;
    const int hour = std::stoi(parts[1]), minute = std::stoi(parts[2]);
    return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}
std::string DayText(std::int64_t minute) {
    const std::int64_t day = minute >= 0 ? minute / kDay : (minute - kDay + 1) / kDay;
    return kDays[((day % 7) + 7 + 4) % 7];  // 1 January 1970 was a Thursday
}

// A value another tool could have written, aimed near the run's minutes now and then.
std::string PickText(FuzzedDataProvider& input, std::int64_t start, bool day) {
    const std::int64_t minute = start + input.ConsumeIntegralInRange<std::int64_t>(0, 40);
    switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0: return day ? DayText(minute) : TimeText(minute);
        case 1: return day ? "every" : " " + TimeText(minute);
        case 2: return day ? DayText(minute) + "x" : TimeText(minute) + ":00";
        case 3: return day ? "every" : "0" + TimeText(minute);  // a leading zero, or a third digit
        case 4: return "";
        default: return shared::Cp1251ToUtf8(input.ConsumeRandomLengthString(16));
    }
}

// Characters for the texts a user types into the task editor, with whether Windows-1251 has them;
// the last few are malformed UTF-8, which it cannot hold either.
struct Spelling {
    const char* utf8;
    bool fits;
};
constexpr Spelling kSpellings[] = {
    {"ж", true},  {"Ё", true},  {"№", true},  {"€", true},  {"«", true},  {"—", true},
    {"\u00A0", true}, {"ґ", true}, {"ў", true}, {"é", false}, {"ä", false}, {"Ω", false},
    {"日", false}, {"\U0001F600", false}, {"\xC0\x80", false}, {"\xED\xA0\x80", false},
    {"\xF4\x90\x80\x80", false}, {"\xE2\x82", false},
};

// A text of printable ASCII and the characters above; `fits` says whether it has a
// Windows-1251 form (line breaks and NULs have no place in a profile value).
std::string EditorText(FuzzedDataProvider& input, bool& fits) {
    std::string text;
    for (const char c : input.ConsumeRandomLengthString(12)) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) {
            text += c;
            continue;
        }
        const Spelling& s = kSpellings[b % std::size(kSpellings)];
        text += s.utf8;
        fits = fits && s.fits;
    }
    return text;
}

// A text as the profile reads it back: without surrounding blanks and one pair of enclosing
// quotes (the texts here are far below the buffer's size).
std::string AsReadBack(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    std::string out = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (out.size() >= 2 && (out.front() == '"' || out.front() == '\'') && out.back() == out.front())
        out = out.substr(1, out.size() - 2);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    testing_support::FakeProfile profile;
    testing_support::FakeClock clock;
    testing_support::FakeProcesses processes;
    testing_support::ScriptedApplication app;
    testing_support::FakeFiles files;
    launcher::TAppExec exec(processes, files);

    // Somewhere around 2026, on any minute of the day.
    std::int64_t now = 29'400'000 + input.ConsumeIntegralInRange<std::int64_t>(0, 14 * kDay);
    const std::int64_t start = now;
    clock.now = At(now);

    const std::string file = kTaskFileName;
    TaskFile taskFile(profile);
    // The editor saves task n over what is there: a message or a program task, texts from the
    // editor, times and days near the run's minutes.
    const auto SaveOver = [&](int n) {
        bool fits = true;
        ScheduledTask task;
        if (input.ConsumeBool()) task.text = EditorText(input, fits);
        task.time = PickText(input, start, false);
        task.run = input.ConsumeBool() ? PickText(input, start, true) : "";
        task.descript = EditorText(input, fits);
        task.fileName = "task" + std::to_string(n) + ".exe";
        task.windowsState = input.ConsumeIntegralInRange(0, 3);

        const ScheduledTask before = taskFile.ReadTask(n);
        const std::size_t writes = profile.writes.size();
        std::string refusal;
        try {
            taskFile.SaveTask(n, task);
        } catch (const ETextNotStorable& e) {
            refusal = e.what();
        }
        const ScheduledTask after = taskFile.ReadTask(n);
        const std::string detail = fuzz::Escaped(task.text) + " / " + fuzz::Escaped(task.descript) + " / " +
                                   fuzz::Escaped(task.time) + " / " + fuzz::Escaped(task.run);
        // A line break would start a new line of the file: refused like an unstorable character.
        const bool breaks = (task.time + task.run).find_first_of("\r\n") != std::string::npos;
        if (!fits || breaks) {
            if (!breaks)
                fuzz::Require(refusal == shared::kCp1251Refusal, "a text Windows-1251 cannot hold refuses the task",
                              detail);
            else if (fits)
                fuzz::Require(refusal == kLineBreakRefusal, "a text with a line break refuses the task", detail);
            else
                fuzz::Require(refusal == shared::kCp1251Refusal || refusal == kLineBreakRefusal,
                              "an unstorable text refuses the task", detail);
            fuzz::Require(profile.writes.size() == writes && after == before, "a refused task leaves the file as it was",
                          detail);
            return;
        }
        fuzz::Require(refusal.empty(), "a task whose texts fit Windows-1251 is saved", detail);
        ScheduledTask expected = task;
        for (std::string* text : {&expected.text, &expected.time, &expected.descript, &expected.fileName,
                                  &expected.directory, &expected.run})
            *text = AsReadBack(*text);
        // Without a day the Run key is not written, so what was there stays.
        if (task.run.empty()) expected.run = before.run;
        fuzz::Require(after == expected, "a saved task reads back", detail);
    };
    // The profile seam gives UTF-8; what another tool left is Windows-1251 bytes read as such.
    const auto put = [&](const std::string& section, const char* key, const std::string& utf8) {
        profile.Put(file, section, key, utf8);
    };
    std::set<std::string> failing;  // programs that cannot start
    const int tasks = input.ConsumeIntegralInRange(0, 8);
    if (input.ConsumeBool())
        put(kTaskSection, kCountKey, shared::Cp1251ToUtf8(input.ConsumeRandomLengthString(12)));
    else
        put(kTaskSection, kCountKey, std::to_string(input.ConsumeIntegralInRange(-1, tasks + 1)));
    std::vector<int> numbers;
    for (int n = 1; n <= tasks; ++n) numbers.push_back(n);
    // Past the table's size: these never fire, whatever Count says.
    if (input.ConsumeBool()) numbers.push_back(kTaskTableSize + 1);
    for (const int n : numbers) {
        const std::string section = TaskSection(n);
        put(section, kTimeKey, PickText(input, start, false));
        put(section, kRunKey, PickText(input, start, true));
        if (input.ConsumeBool()) {
            put(section, kTextKey, "Задача " + std::to_string(n));
        } else {
            put(section, kFileNameKey, "task" + std::to_string(n) + ".exe");
            if (input.ConsumeIntegralInRange(0, 3) == 0) failing.insert("task" + std::to_string(n) + ".exe");
            put(section, kWindowsStateKey, shared::Cp1251ToUtf8(input.ConsumeRandomLengthString(4)));
        }
        if (input.ConsumeBool()) SaveOver(n);
    }

    // How long each message box, in the order they open, holds the clock up (minutes).
    std::vector<std::int64_t> holds;
    for (int i = input.ConsumeIntegralInRange(0, 6); i > 0; --i)
        holds.push_back(input.ConsumeBool() ? input.ConsumeIntegralInRange<std::int64_t>(0, 3)
                                            : input.ConsumeIntegralInRange<std::int64_t>(4, 90));
    std::size_t held = 0;

    // Both kinds of firing, as one log.
    std::vector<std::string> fired;
    app.ScriptMessageBoxes([&](const ui::MessageBoxRequest& box) {
        const bool missedBox = box.text.starts_with(kMissedHead);
        fired.push_back(box.icon == ui::MsgIcon::Stop ? "error box" : box.text);
        if (box.icon != ui::MsgIcon::Stop && !missedBox && held < holds.size()) {
            now += holds[held++];
            clock.now = At(now);
        }
        return ui::ModalResult::Ok;
    });
    processes.startError = [&](const std::string& commandLine) {
        fired.push_back(commandLine);
        return failing.contains(commandLine) ? 2u : 0u;  // ERROR_FILE_NOT_FOUND
    };

    TaskScheduler scheduler(app, profile, clock, exec, processes);
    scheduler.LoadTaskTable();

    // The oracle's view of the file: every text in it has a Windows-1251 form, and the table
    // keeps its first 5 and 11 characters (one byte each there).
    const auto read = [&](const std::string& section, const char* key) {
        const std::string text = profile.GetString(section, key, "", kProfileBufferSize, file);
        fuzz::Require(shared::FitsCp1251(text), "the file holds only Windows-1251 texts", fuzz::Escaped(text));
        return text;
    };
    const int count = std::min<std::int32_t>(shared::ParseNumber(read(kTaskSection, kCountKey)).value_or(0),
                                            kTaskTableSize);
    // The file does not change while the clock runs: each task's time and day, read once.
    std::vector<std::pair<int, std::string>> table(static_cast<std::size_t>(std::max(count, 0)) + 1);
    for (int n = 1; n <= count; ++n) {
        const std::string section = TaskSection(n);
        table[static_cast<std::size_t>(n)] = {
            ClockTime(shared::Cp1251ToUtf8(shared::Utf8ToCp1251(read(section, kTimeKey)).substr(0, 5))),
            shared::Cp1251ToUtf8(shared::Utf8ToCp1251(read(section, kRunKey)).substr(0, 11))};
    }
    const auto due = [&](int n, std::int64_t minute) {
        const auto& [time, day] = table[static_cast<std::size_t>(n)];
        return time == ((minute % kDay) + kDay) % kDay && (day == DayText(minute) || day == "every");
    };
    // The ticks: on time, twice in a minute, a few minutes late, after sleep (hours or days), or
    // with the clock set back.
    std::vector<std::int64_t> ticks;
    for (int tick = 0; tick < 24 && input.remaining_bytes() > 0; ++tick) {
        switch (input.ConsumeIntegralInRange(0, 7)) {
            case 0: now += input.ConsumeIntegralInRange<std::int64_t>(6, 3 * kDay); break;
            case 1: now -= input.ConsumeIntegralInRange<std::int64_t>(1, kDay); break;
            default: now += input.ConsumeIntegralInRange<std::int64_t>(0, 8); break;
        }
        clock.now = At(now);
        ticks.push_back(now);
        app.Dispatch([&] { scheduler.SheduleTimer(); });
    }

    // The same run by the rules: which task is due at which minute, what each tick checks, what
    // it names, and the clock as the boxes hold it up.
    std::vector<std::string> expected;
    std::set<std::pair<int, std::int64_t>> taken;      // a task at its minute fires or is named once
    std::vector<std::pair<int, std::int64_t>> missed;  // for the next check's box
    std::int64_t clockNow = start;
    std::size_t boxes = 0;
    const auto name = [&] {
        if (missed.empty()) return;
        std::string text = kMissedHead;
        bool programs = false;
        for (const auto& [n, minute] : missed) {
            const std::string section = TaskSection(n);
            const std::string message = read(section, kTextKey);
            const std::string descript = read(section, kDescriptKey);
            const std::string program = read(section, kFileNameKey);
            text += "\n" + DayText(minute) + " " + TimeText(minute) + " — ";
            if (!message.empty()) {
                text += message;
                continue;
            }
            programs = true;
            text += "программа " + (descript.empty() ? std::string() : "«" + descript + "» ") + program +
                    ", не запущена";
        }
        if (programs) text += kProgramsNotStarted;
        expected.push_back(text);
        missed.clear();
    };
    const auto check = [&](std::int64_t minute) {
        for (int n = 1; n <= count; ++n) {
            if (!due(n, minute) || !taken.emplace(n, minute).second) continue;
            if (clockNow - minute >= kMaxLateMinutes) {
                missed.emplace_back(n, minute);
                continue;
            }
            const std::string section = TaskSection(n);
            const std::string text = read(section, kTextKey);
            const std::string program = "task" + std::to_string(n) + ".exe";
            expected.push_back(text.empty() ? program : text);
            if (!text.empty() && boxes < holds.size()) clockNow += holds[boxes++];
            // A program that cannot start shows its error and the later tasks still fire.
            if (text.empty() && failing.contains(program)) expected.push_back("error box");
        }
    };
    std::int64_t nextUnchecked = start + 1;  // the start minute is not checked
    for (const std::int64_t tick : ticks) {
        clockNow = tick;
        std::erase_if(taken, [&](const auto& t) { return t.second < tick - 2 * kDay; });  // kept two days
        if (tick == nextUnchecked - 1) {
            name();
            continue;
        }
        std::int64_t first = nextUnchecked;
        if (tick < nextUnchecked - 1) {
            first = tick;  // set back: only its own minute now, the later ones as they come
        } else if (tick - nextUnchecked >= kMaxLateMinutes) {
            // A gap: its minutes of the last day are named, not fired.
            for (std::int64_t minute = std::max(nextUnchecked, tick - kDay + 1); minute < tick; ++minute)
                for (int n = 1; n <= count; ++n)
                    if (due(n, minute) && taken.emplace(n, minute).second) missed.emplace_back(n, minute);
            first = tick;
        }
        nextUnchecked = tick + 1;
        name();
        for (std::int64_t minute = first; minute <= tick; ++minute) check(minute);
    }

    std::string detail;
    for (const auto& f : fired) detail += "[" + f + "] ";
    detail += " expected ";
    for (const auto& e : expected) detail += "[" + e + "] ";
    detail += " ticks (minutes after the start) ";
    for (const std::int64_t tick : ticks) detail += std::to_string(tick - start) + " ";
    detail += " start " + TimeText(start) + " " + DayText(start) + "; tasks";
    for (int n = 1; n <= count; ++n)
        detail += " [" + read(TaskSection(n), kTimeKey) + "|" + read(TaskSection(n), kRunKey) + "]";
    fuzz::Require(fired == expected, "each due task fires or is named once, in order", detail);
    return 0;
}

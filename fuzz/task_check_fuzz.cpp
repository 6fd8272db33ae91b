// The task file as another tool may leave it (any Count, any Time and Run texts) and the minute
// check over a clock that ticks late now and then: each due task fires once per minute it is
// due, in the order of minutes and, within a minute, of task numbers; nothing else fires.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "property.h"
#include "scheduler/task_scheduler.h"
#include "shared/number_reader.h"
#include "shared/text_codec.h"
#include "support/fake_launch.h"
#include "support/fake_system.h"

using namespace scheduler;

namespace {

constexpr std::int64_t kDay = 24 * 60;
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
std::string DayText(std::int64_t minute) {
    const std::int64_t day = minute >= 0 ? minute / kDay : (minute - kDay + 1) / kDay;
    return kDays[((day % 7) + 7 + 4) % 7];  // 1 January 1970 was a Thursday
}

// A value another tool could have written, aimed near the run's minutes now and then.
std::string PickText(FuzzedDataProvider& input, std::int64_t start, bool day) {
    const std::int64_t minute = start + input.ConsumeIntegralInRange<std::int64_t>(0, 40);
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0: return day ? DayText(minute) : TimeText(minute);
        case 1: return day ? "every" : " " + TimeText(minute);
        case 2: return day ? DayText(minute) + "x" : TimeText(minute) + ":00";
        case 3: return "";
        default: return shared::Cp1251ToUtf8(input.ConsumeRandomLengthString(16));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    testing_support::FakeProfile profile;
    testing_support::FakeClock clock;
    testing_support::FakeProcesses processes;
    ui::Application app;
    launcher::TAppExec exec(processes);

    // Somewhere around 2026, on any minute of the day.
    std::int64_t now = 29'400'000 + input.ConsumeIntegralInRange<std::int64_t>(0, 14 * kDay);
    const std::int64_t start = now;
    clock.now = At(now);

    const std::string file = kTaskFileName;
    const auto put = [&](const std::string& section, const char* key, const std::string& utf8) {
        profile.Put(file, section, key, shared::Utf8ToCp1251(utf8));
    };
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
            put(section, kWindowsStateKey, shared::Cp1251ToUtf8(input.ConsumeRandomLengthString(4)));
        }
    }

    // Both kinds of firing, as one log.
    std::vector<std::string> fired;
    app.ScriptMessageBoxes([&](const ui::MessageBoxRequest& box) {
        fired.push_back(box.text);
        return ui::ModalResult::Ok;
    });
    processes.startError = [&](const std::string& commandLine) {
        fired.push_back(commandLine);
        return 0u;
    };

    TaskScheduler scheduler(app, profile, clock, exec);
    scheduler.LoadTaskTable();

    // The oracle's view of the file: the table keeps the first 5 and 11 bytes (one byte a character).
    const auto read = [&](const std::string& section, const char* key) {
        return profile.GetString(section, key, "", kProfileBufferSize, file);
    };
    const int count = std::min<std::int32_t>(shared::ParseNumber(read(kTaskSection, kCountKey)).value_or(0),
                                            kTaskTableSize);
    const auto due = [&](int n, std::int64_t minute) {
        const std::string section = TaskSection(n);
        const std::string time = shared::Cp1251ToUtf8(read(section, kTimeKey).substr(0, 5));
        const std::string day = shared::Cp1251ToUtf8(read(section, kRunKey).substr(0, 11));
        return time == TimeText(minute) && (day == DayText(minute) || day == "every");
    };
    std::vector<std::string> expected;
    const auto check = [&](std::int64_t minute) {
        for (int n = 1; n <= count; ++n) {
            if (!due(n, minute)) continue;
            const std::string section = TaskSection(n);
            const std::string text = shared::Cp1251ToUtf8(read(section, kTextKey));
            expected.push_back(text.empty() ? "task" + std::to_string(n) + ".exe" : text);
        }
    };

    // Ticks: on time, twice in a minute, a few minutes late, or after a long gap (only the
    // tick's own minute is checked then).
    std::int64_t nextUnchecked = start;
    for (int tick = 0; tick < 24 && input.remaining_bytes() > 0; ++tick) {
        now += input.ConsumeIntegralInRange<std::int64_t>(0, 8);
        clock.now = At(now);
        app.Dispatch([&] { scheduler.SheduleTimer(); });
        if (now < nextUnchecked) continue;
        const std::int64_t first = now - (nextUnchecked - 1) > kMaxLateMinutes ? now : nextUnchecked;
        for (std::int64_t minute = first; minute <= now; ++minute) check(minute);
        nextUnchecked = now + 1;
    }

    std::string detail;
    for (const auto& f : fired) detail += "[" + f + "] ";
    detail += " expected ";
    for (const auto& e : expected) detail += "[" + e + "] ";
    fuzz::Require(fired == expected, "each due task fires once, in order", detail);
    return 0;
}

/*
 * Formats the date it is given in one fixed layout and names its weekday in Russian, whatever the
 * machine's regional settings.
 */
#include "fake_clock.h"

#include <array>
#include <cstdio>

namespace testing_support {

std::string FakeClock::FormatShortDateLongTime(const platform::DateTime& when) {
    char text[64];
    // The hour has no leading zero: "15.12.2026 9:05:00".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %d:%02d:%02d", when.day, when.month, when.year, when.hour,
                  when.minute, when.second);
    return text;
}

std::string FakeClock::LongDayName(const platform::DateTime& when) {
    static constexpr std::array<const char*, 7> kNames = {"воскресенье", "понедельник", "вторник", "среда",
                                                          "четверг",     "пятница",     "суббота"};
    // Sunday is 0, so 2 gives "вторник".
    return kNames[static_cast<std::size_t>(when.dayOfWeek) % 7];
}

}  // namespace testing_support

#pragma once
// The clock and the user's date and time formats.
#include <string>

namespace platform {

struct DateTime {
    int year = 0;
    int month = 0;      // 1..12
    int day = 0;        // 1..31
    int dayOfWeek = 0;  // 0 = Sunday … 6 = Saturday, as the system counts
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const DateTime&) const = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time.
    virtual DateTime Now() = 0;
    // Format "c": the short date, a space, the long time, in the user's locale.
    virtual std::string FormatShortDateLongTime(const DateTime& when) = 0;
    // Format "dddd": the long weekday name in the user's locale.
    virtual std::string LongDayName(const DateTime& when) = 0;
};

}  // namespace platform

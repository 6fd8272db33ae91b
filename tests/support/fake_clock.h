/*
 * Supplies a clock that stands still: Now() returns a public field, so the time changes only when
 * that field is assigned.
 */
#pragma once
#include <string>

#include "platform/clock.h"

namespace testing_support {

class FakeClock : public platform::Clock {
public:
    platform::DateTime Now() override { return now; }
    std::string FormatShortDateLongTime(const platform::DateTime& when) override;
    std::string LongDayName(const platform::DateTime& when) override;

    // Tuesday, 15 December 2026, 9:05:00.
    platform::DateTime now{2026, 12, 15, 2, 9, 5, 0, 0};
};

}  // namespace testing_support

/*
 * Answers metric queries from public fields that a test can overwrite, and logs cursor changes in
 * the order of the calls.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace testing_support {

// Metrics as a 96-DPI Windows display gives them; the cursor is a number that counts up.
class FakeScreen : public platform::Screen {
public:
    int Metric(platform::ScreenMetric which) override {
        switch (which) {
            case platform::ScreenMetric::IconWidth: return iconWidth;
            case platform::ScreenMetric::IconHeight: return iconHeight;
            case platform::ScreenMetric::VScrollWidth: return vScrollWidth;
            case platform::ScreenMetric::HScrollHeight: return hScrollHeight;
        }
        // A value without a case above measures 0.
        return 0;
    }
    // Hands back the cursor it replaces, for the caller to pass to RestoreCursor: from the initial
    // 1 the cursor becomes 99 and 1 is returned, and restoring it logs "restore 1".
    std::uintptr_t ShowHourglass() override {
        cursorLog.push_back("hourglass");
        return std::exchange(cursor, kHourglass);
    }
    void RestoreCursor(std::uintptr_t previous) override {
        cursorLog.push_back("restore " + std::to_string(previous));
        cursor = previous;
    }

    static constexpr std::uintptr_t kHourglass = 99;
    int iconWidth = 32, iconHeight = 32, vScrollWidth = 16, hScrollHeight = 16;
    std::uintptr_t cursor = 1;
    std::vector<std::string> cursorLog;
};

}  // namespace testing_support

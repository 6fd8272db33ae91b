#pragma once
// What holds an alarm back once it has sounded, for one drive or one gauge. A box sounds once, as
// it always has; a notification comes back once the figure has been above its threshold by the
// margin at one check, and never sooner than kAlarmPauseMs after the last one.
#include <algorithm>
#include <cstdint>

#include "ui/application.h"
#include "ui/timer.h"

namespace monitors {

// The settings value that chooses notifications (1) over the message box (anything else).
inline constexpr const char* kAlarmNotifyValue = "AlarmNotify";
// The shortest time between two notifications of one drive or gauge.
inline constexpr unsigned kAlarmPauseMs = 10 * 60 * 1000;

// How far above its threshold a figure must be before its notification comes back: 5 % of the
// threshold, at least the given floor (a megabyte, in the figure's unit). A figure that only
// wavers around its threshold does not warn again at every check.
inline std::uint64_t AlarmMargin(std::uint64_t threshold, std::uint64_t floor) {
    return std::max(threshold / 20, floor);
}

class AlarmGuard {
public:
    explicit AlarmGuard(ui::Application& app) : pause_(app, "AlarmPause", kAlarmPauseMs, false) {
        pause_.OnTimer = [this] { pause_.SetEnabled(false); };
    }

    // Sounded, and not come back since.
    bool Shown() const { return shown_; }
    // Whether a fall may sound now; a notification also waits for the pause after the last one.
    bool MayAlarm(bool notification) const { return !shown_ && !(notification && pause_.Enabled()); }
    // Set before the alarm is shown: checks inside its box's loop do not repeat it.
    void Sounded() {
        shown_ = true;
        pause_.SetEnabled(false);
        pause_.SetEnabled(true);
    }
    // The next fall may sound again (the pause still holds notifications).
    void Rearm() { shown_ = false; }

private:
    bool shown_ = false;
    ui::Timer pause_;
};

}  // namespace monitors

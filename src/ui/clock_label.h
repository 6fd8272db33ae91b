#pragma once
// A label that shows the current date and time with the format "c" and renews itself once
// a second by its own timer.
#include "controls.h"
#include "platform/clock.h"
#include "timer.h"

namespace ui {

class ClockLabel : public Label {
public:
    ClockLabel(Control* parent, std::string name, Application& app, platform::Clock& clock);
    // Shows the time now (the timer calls this every second).
    void Renew();
    Timer& RenewTimer() { return timer_; }

private:
    platform::Clock& clock_;
    Timer timer_;
};

}  // namespace ui

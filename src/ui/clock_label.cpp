/*
 * Takes its text from the given clock, first in the constructor, so the label is filled before the
 * first tick.
 */
#include "clock_label.h"

namespace ui {

ClockLabel::ClockLabel(Control* parent, std::string name, Application& app, platform::Clock& clock)
    : Label(parent, std::move(name)), clock_(clock), timer_(app, Name() + ".Timer", 1000, true) {
    timer_.OnTimer = [this] { Renew(); };
    Renew();
}

void ClockLabel::Renew() { SetCaption(clock_.FormatShortDateLongTime(clock_.Now())); }

}  // namespace ui

/*
 * Announces glyph and style changes through Changed, and passes a click on only while the button
 * is enabled.
 */
#include "speed_button.h"

namespace ui {

void SpeedButton::SetGlyph(Icon glyph) {
    glyph_ = std::move(glyph);
    Changed(Property::Picture);
}

void SpeedButton::SetFlat(bool on) {
    if (on == flat_) return;
    flat_ = on;
    Changed(Property::Style);
}

void SpeedButton::Click() {
    if (Enabled()) Control::Click();
}

}  // namespace ui

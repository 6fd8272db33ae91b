/*
 * Notifies the peer only when the tick really changes; a click toggles before the base click runs,
 * so handlers read the new state.
 */
#include "check_box.h"

namespace ui {

bool EnabledWithParents(const Control& control) {
    for (const Control* c = &control; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

void CheckBox::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Changed(Property::Checked);
}

void CheckBox::Click() {
    if (!EnabledWithParents(*this)) return;
    SetChecked(!checked_);
    Control::Click();
}

}  // namespace ui

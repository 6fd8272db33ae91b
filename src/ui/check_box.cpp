#include "check_box.h"

namespace ui {

bool EnabledWithParents(const Control& control) {
    for (const Control* c = &control; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

bool Checkable::StoreChecked(bool checked) {
    if (checked_ == checked) return false;
    checked_ = checked;
    return true;
}

void CheckBox::SetChecked(bool checked) {
    if (StoreChecked(checked)) Changed(Property::Checked);
}

void CheckBox::Click() {
    if (!EnabledWithParents(*this)) return;
    SetChecked(!Checked());
    Control::Click();
}

}  // namespace ui

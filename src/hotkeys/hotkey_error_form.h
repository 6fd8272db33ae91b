#pragma once
// The conflict window: asked when a combination is already used by another definition that
// is on. "Continue" keeps the new combination, "Reset" (or the close box) puts the old one back.
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace hotkeys {

class TfrmHotkeyError : public ui::Form {
public:
    TfrmHotkeyError(ui::Application& app, ui::Form* owner);

    ui::Label lblHotkeyUsed;
    ui::Label lblEntry;
    ui::Label lblDescription;
    ui::Button btnOk;
    ui::Button btnCancel;
};

}  // namespace hotkeys

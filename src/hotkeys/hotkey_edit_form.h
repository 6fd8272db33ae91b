#pragma once
// The hotkey editor window. It is created hidden at start and owns the system-wide hotkeys
// for the whole run.
#include "ui/application.h"
#include "ui/form.h"

namespace hotkeys {

// Any program may post this to the editor window to have it shown.
inline constexpr unsigned MsgShowEditor = 3025;

class TfrmHotkeyEdit : public ui::Form {
public:
    explicit TfrmHotkeyEdit(ui::Application& app);

    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
};

}  // namespace hotkeys

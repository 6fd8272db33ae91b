#include "hotkey_edit_form.h"

namespace hotkeys {

TfrmHotkeyEdit::TfrmHotkeyEdit(ui::Application& app) : ui::Form(app, "TfrmHotkeyEdit") {
    SetCaption("Редактор горячих клавиш");
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetStayOnTop(true);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, 480, 320});
}

bool TfrmHotkeyEdit::HandleMessage(unsigned message, std::uintptr_t, std::intptr_t) {
    if (message != MsgShowEditor) return false;
    Show();
    return true;
}

}  // namespace hotkeys

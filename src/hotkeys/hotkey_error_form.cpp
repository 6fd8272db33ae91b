/*
 * Builds a small dialog entirely in its constructor, which sets the texts, the layout and a modal
 * result for each button. No click handler is attached here, so the modal result is what carries
 * the user's answer to the caller.
 */
#include "hotkey_error_form.h"

namespace hotkeys {

TfrmHotkeyError::TfrmHotkeyError(ui::Application& app, ui::Form* owner)
    : ui::Form(app, "TfrmHotkeyError", owner),
      lblHotkeyUsed(this, "lblHotkeyUsed"),
      lblEntry(this, "lblEntry"),
      lblDescription(this, "lblDescription"),
      btnOk(this, "btnOk"),
      btnCancel(this, "btnCancel") {
    SetCaption("Hotkey definition error");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, 260, 121});

    lblHotkeyUsed.SetCaption("This hotkey combination is in use by ");
    lblHotkeyUsed.SetBounds({8, 8, 244, 16});
    lblEntry.SetCaption("<conflicting entry>");
    lblEntry.SetFont({.bold = true});
    lblEntry.SetBounds({8, 26, 244, 16});
    lblDescription.SetCaption("If you continue, only one of the hotkey combinations will be active");
    lblDescription.SetWordWrap(true);
    lblDescription.SetBounds({8, 46, 244, 40});

    btnOk.SetCaption("Continue");
    btnOk.SetDefault(true);
    btnOk.SetModalResult(ui::ModalResult::Ok);
    // The two buttons of 80 with a gap of 8 take 168 of the width of 260, which leaves 46 on
    // either side.
    btnOk.SetBounds({46, 90, 80, 25});
    btnCancel.SetCaption("Reset");
    btnCancel.SetCancel(true);
    btnCancel.SetModalResult(ui::ModalResult::Cancel);
    btnCancel.SetBounds({134, 90, 80, 25});
}

}  // namespace hotkeys

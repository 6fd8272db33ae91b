#pragma once
// The check box.
#include <string>

#include "control.h"

namespace ui {

// OnClick fires when the user toggles the box, not when the program sets Checked: windows that
// put stored state into their boxes (a modifier key, whether a start entry exists) must not
// run the handlers that react to the user.
class CheckBox : public Control {
public:
    using Control::Control;
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }

    const std::string& Caption() const { return Text(); }
    void SetCaption(const std::string& caption) { SetText(caption); }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool CanFocus() const override { return true; }

    // The user's click: toggles the box, then OnClick; nothing while disabled.
    void Click() override;

private:
    bool checked_ = false;
};

// Enabled, and so are all its parents.
bool EnabledWithParents(const Control& control);

}  // namespace ui

#pragma once
// The check box.
#include <string>

#include "control.h"

namespace ui {

// What a check box and a radio button share: a caption, a checked state that the program sets
// without OnClick, and the focus. Each kind says what the user's click does to the state.
class Checkable : public Captioned {
public:
    using Captioned::Captioned;
    bool Checked() const { return checked_; }
    bool CanFocus() const override { return true; }

protected:
    // False when it was so already; the kind tells the peer (Changed) when it is done.
    bool StoreChecked(bool checked);

private:
    bool checked_ = false;
};

// OnClick fires when the user toggles the box, not when the program sets Checked: windows that
// put stored state into their boxes (a modifier key, whether a start entry exists) must not
// run the handlers that react to the user.
class CheckBox : public Checkable {
public:
    using Checkable::Checkable;
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }

    void SetChecked(bool checked);
    // The user's click: toggles the box, then OnClick; nothing while disabled.
    void Click() override;
};

// Enabled, and so are all its parents.
bool EnabledWithParents(const Control& control);

}  // namespace ui

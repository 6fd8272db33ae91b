#pragma once
// A flat tool-bar button: a caption and/or a glyph, no focus of its own. It looks pressed
// while the mouse holds it down; OnClick runs once for each click that began and ended on it.
#include <string>

#include "control.h"
#include "icon.h"

namespace ui {

class SpeedButton : public Captioned {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Captioned::Captioned;

    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::PushButton; }
    // Drawn at its own size, left of the caption (centred when there is no caption).
    const Icon& Glyph() const { return glyph_; }
    void SetGlyph(Icon glyph);
    // Flat: the frame shows only while the mouse is over the button.
    bool Flat() const { return flat_; }
    void SetFlat(bool on);

    // A click of the user's; a disabled button ignores it.
    void Click() override;

private:
    Icon glyph_;
    bool flat_ = true;
};

}  // namespace ui

#pragma once
// A separator: an etched line across the middle of its bounds.
#include "control.h"

namespace ui {

enum class BevelShape { HorizontalLine, VerticalLine };

class Bevel : public Control {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Control::Control;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Separator; }
    BevelShape Shape() const { return shape_; }
    void SetShape(BevelShape shape) {
        if (shape == shape_) return;
        shape_ = shape;
        Changed(Property::Style);
    }

private:
    BevelShape shape_ = BevelShape::HorizontalLine;
};

}  // namespace ui

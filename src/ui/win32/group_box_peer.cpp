// Group boxes have no window of their own: the form draws their frames behind its controls,
// so there is no stacking order to get wrong.
#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

class GroupBoxPeer : public ControlPeer {
public:
    explicit GroupBoxPeer(GroupBox& group) : group_(group) { Invalidate(); }
    ~GroupBoxPeer() override { Invalidate(); }
    void* NativeHandle() const override { return nullptr; }
    void Update(Property what) override {
        if (what == Property::Hint) return;
        Invalidate();
        if (what == Property::Bounds || what == Property::Visible || what == Property::Enabled) {
            for (Control* child : group_.Children())
                if (child->Peer()) child->Peer()->Update(what == Property::Enabled ? Property::Paint : what);
        }
    }

private:
    void Invalidate() {
        Form* form = group_.OwningForm();
        HWND window = form ? WindowOf(*form) : nullptr;
        if (!window) return;
        const RECT rect = AbsoluteRect(group_);
        InvalidateRect(window, &rect, TRUE);
    }
    GroupBox& group_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakePeer(GroupBox& group) { return std::make_unique<GroupBoxPeer>(group); }

}  // namespace ui::win32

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

// Group boxes draw on the window behind them: the form, or the tab control of their page.
void PaintGroupBoxes(Control& parent, HDC dc) {
    for (Control* child : parent.Children()) {
        if (!child->Visible()) continue;
        if (auto* group = dynamic_cast<GroupBox*>(child)) {
            platform::win32::SelectGuard font(dc, FontFor(group->GetFont()));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            const RECT origin = AbsoluteRect(*group);
            RECT frame = origin;
            frame.top += metrics.tmHeight / 2;
            DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
            const std::wstring caption = Widen(group->Caption());
            if (!caption.empty()) {
                SIZE size{};
                GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
                const int inset = Scaled(8);
                RECT text{origin.left + inset, origin.top, origin.left + inset + size.cx + Scaled(4),
                          origin.top + metrics.tmHeight};
                FillRect(dc, &text, FaceBrush());
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, ToColorRef(group->Enabled() ? group->GetFont().color : colors::GrayText));
                TextOutW(dc, text.left + Scaled(2), text.top, caption.c_str(), static_cast<int>(caption.size()));
            }
        }
        PaintGroupBoxes(*child, dc);
    }
}

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(GroupBox& group) { return std::make_unique<GroupBoxPeer>(group); }

}  // namespace ui::win32

// Labels draw their own text: no static control, so a shadow and the face colour behind the
// text are exact.
#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

UINT TextAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Center: return DT_CENTER;
        case Alignment::Right: return DT_RIGHT;
        case Alignment::Left: break;
    }
    return DT_LEFT;
}

class LabelPeer : public ChildPeer {
public:
    LabelPeer(Win32Desktop& desktop, Label& label) : ChildPeer(desktop, label), label_(label) { CreateOwn(L"DalvorenLabel"); }

private:
    // Text does not grow exactly with the DPI: a one-line label that was just tall enough at
    // 96 DPI may be a pixel short at 144. It grows to its font's line height, as a label that
    // sizes itself to its text would.
    RECT PlacedRect() const override {
        RECT rect = ScaledBounds(label_);
        if (label_.WordWrap() || label_.Caption().empty()) return rect;
        platform::win32::WindowDc screen(nullptr);
        platform::win32::SelectGuard font(screen.get(), FontFor(label_.GetFont()));
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.get(), &metrics);
        if (rect.bottom - rect.top < metrics.tmHeight) rect.bottom = rect.top + metrics.tmHeight;
        return rect;
    }

    void PaintContent(HDC dc, const RECT& client) override {
        FillRect(dc, &client, FaceBrush());
        platform::win32::SelectGuard font(dc, FontFor(label_.GetFont()));
        SetBkMode(dc, TRANSPARENT);
        const std::wstring text = Widen(label_.Caption());
        const UINT format = TextAlignment(label_.GetAlignment()) | DT_NOPREFIX |
                            (label_.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
        if (label_.ShadowColor()) {
            RECT shadow = client;
            OffsetRect(&shadow, Scaled(label_.ShadowOffset()), Scaled(label_.ShadowOffset()));
            SetTextColor(dc, ToColorRef(*label_.ShadowColor()));
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
        }
        SetTextColor(dc, ToColorRef(label_.Enabled() ? label_.GetFont().color : colors::GrayText));
        RECT area = client;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    }

    Label& label_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Label& label) { return std::make_unique<LabelPeer>(desktop_, label); }

}  // namespace ui::win32

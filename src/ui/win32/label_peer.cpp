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
    LabelPeer(Win32Desktop& desktop, Label& label) : ChildPeer(desktop, label), label_(label) {
        CreateOwn(L"DalvorenLabel", label.IsLink() ? WS_TABSTOP : 0);
    }

    // A link takes Enter from the dialog manager as a push button does (a click reflected back).
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (label_.IsLink()) {
            switch (message) {
                case WM_GETDLGCODE: return DLGC_DEFPUSHBUTTON;
                case BM_CLICK: control_.Click(); return 0;
                case WM_SETFOCUS:
                case WM_KILLFOCUS: InvalidateRect(Window(), nullptr, FALSE); break;
                default: break;
            }
        }
        return ChildPeer::Handle(message, wParam, lParam);
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM) override {
        if (!label_.IsLink() || message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return std::nullopt;
        control_.Click();
        return 0;
    }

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

    // With a high-contrast theme a colour of the label's own gives way to the system's text
    // colour (a link's, for a link), and a shadow is left out.
    COLORREF TextColour(bool highContrast) const {
        const Color own = label_.GetFont().color;
        if (!label_.Enabled()) return ToColorRef(colors::GrayText);
        if (!highContrast || colors::IsSystem(own)) return ToColorRef(own);
        return GetSysColor(label_.IsLink() ? COLOR_HOTLIGHT : COLOR_BTNTEXT);
    }

    void PaintContent(HDC dc, const RECT& client) override {
        const bool highContrast = Desktop().HighContrast();
        FillRect(dc, &client, FaceBrush());
        platform::win32::SelectGuard font(dc, FontFor(label_.GetFont()));
        SetBkMode(dc, TRANSPARENT);
        const std::wstring text = Widen(label_.Caption());
        const UINT format = TextAlignment(label_.GetAlignment()) | DT_NOPREFIX |
                            (label_.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
        if (label_.ShadowColor() && !highContrast) {
            RECT shadow = client;
            OffsetRect(&shadow, Scaled(label_.ShadowOffset()), Scaled(label_.ShadowOffset()));
            SetTextColor(dc, ToColorRef(*label_.ShadowColor()));
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
        }
        SetTextColor(dc, TextColour(highContrast));
        RECT area = client;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
        // A focused link: the dotted frame round its text.
        if (label_.IsLink() && GetFocus() == Window()) {
            RECT box = client;
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format | DT_CALCRECT);
            InflateRect(&box, 1, 0);
            IntersectRect(&box, &box, &client);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            DrawFocusRect(dc, &box);
        }
    }

    Label& label_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Label& label) { return std::make_unique<LabelPeer>(desktop_, label); }

}  // namespace ui::win32

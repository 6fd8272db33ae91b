// Flat tool-bar buttons: a window of our own that draws a raised frame while the mouse is over
// it and a sunken one while it is held down on it. The second press of a double-click is a press
// like any other, so two quick clicks are two clicks. It is a tab stop, so a keyboard user
// reaches it: Space and Enter press it, and it shows the focus rectangle while focused.
#include <windowsx.h>

#include "child_peer.h"
#include "gdi_canvas.h"
#include "peers.h"
#include "ui/speed_button.h"

namespace ui::win32 {

namespace {

class SpeedButtonPeer : public PressablePeer {
public:
    SpeedButtonPeer(Win32Desktop& desktop, SpeedButton& button) : PressablePeer(desktop, button), button_(button) {
        CreateOwn(L"DalvorenSpeedButton");
        SetWindowLongPtrW(Window(), GWL_STYLE, GetWindowLongPtrW(Window(), GWL_STYLE) | WS_TABSTOP);
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (const auto clicked = SpaceKey(message, wParam)) return *clicked;
        switch (message) {
            // While the button holds the mouse, moves arrive from outside it too.
            case WM_MOUSEMOVE: {
                const bool inside = Inside(lParam);
                if (inside && !hot_) {
                    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Window(), 0};
                    TrackMouseEvent(&track);
                }
                SetLook(inside, GetCapture() == Window() ? inside : down_);
                break;
            }
            case WM_MOUSELEAVE: SetLook(false, down_); break;
            case WM_LBUTTONDBLCLK:
                message = WM_LBUTTONDOWN;
                [[fallthrough]];
            case WM_LBUTTONDOWN: SetLook(hot_, true); break;
            case WM_LBUTTONUP:
            case WM_CAPTURECHANGED: SetLook(hot_, false); break;
            // Enter on the focused button presses it.
            case WM_GETDLGCODE: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            case WM_SETFOCUS:
            case WM_KILLFOCUS: InvalidateRect(Window(), nullptr, FALSE); break;
            default: break;
        }
        return ChildPeer::Handle(message, wParam, lParam);
    }

private:
    bool Pressed() const override { return down_; }
    void SetPressed(bool pressed) override { SetLook(hot_, pressed); }

    bool UpdateKind(Property what) override {
        if (what == Property::Picture) sized_.Forget();
        if (what == Property::Enabled && !button_.Enabled()) {
            hot_ = false;
            down_ = false;
        }
        return false;
    }

    bool Inside(LPARAM lParam) const {
        RECT client{};
        GetClientRect(Window(), &client);
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        return PtInRect(&client, point) != FALSE;
    }

    void SetLook(bool hot, bool down) {
        if (hot == hot_ && down == down_) return;
        hot_ = hot;
        down_ = down;
        InvalidateRect(Window(), nullptr, FALSE);
    }

    void PaintContent(HDC dc, const RECT& client) override {
        FillRect(dc, &client, FaceBrush());
        RECT frame = client;
        if (down_) DrawEdge(dc, &frame, BDR_SUNKENOUTER, BF_RECT);
        else if (hot_ || !button_.Flat()) DrawEdge(dc, &frame, BDR_RAISEDINNER, BF_RECT);

        // The contents move down and right by a pixel while the button is held.
        const int shift = down_ ? 1 : 0;
        RECT area{client.left + 2 + shift, client.top + 2 + shift, client.right - 2 + shift, client.bottom - 2 + shift};
        const std::wstring caption = Widen(button_.Caption());
        HICON glyph = static_cast<HICON>(button_.Glyph().Native());
        platform::win32::SelectGuard font(dc, FontFor(button_.GetFont()));
        SIZE text{};
        if (!caption.empty()) GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
        // The glyph comes at the system's size and is drawn to the window's scale.
        SIZE icon = glyph ? GdiCanvas::IconSize(glyph) : SIZE{0, 0};
        icon = SIZE{MulDiv(icon.cx, Dpi(), Desktop().SystemDpi()), MulDiv(icon.cy, Dpi(), Desktop().SystemDpi())};
        glyph = sized_.At(glyph, icon.cx, icon.cy);
        const int gap = glyph && !caption.empty() ? Scaled(4) : 0;
        int x = area.left + ((area.right - area.left) - (icon.cx + gap + text.cx)) / 2;
        if (glyph) {
            const int y = area.top + ((area.bottom - area.top) - icon.cy) / 2;
            DrawIconEx(dc, x, y, glyph, icon.cx, icon.cy, 0, nullptr, DI_NORMAL);
            x += icon.cx + gap;
        }
        if (!caption.empty()) {
            SetBkMode(dc, TRANSPARENT);
            const int y = area.top + ((area.bottom - area.top) - text.cy) / 2;
            if (!button_.Enabled()) {  // engraved, as the system draws disabled text
                SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
                TextOutW(dc, x + 1, y + 1, caption.c_str(), static_cast<int>(caption.size()));
                SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
            } else {
                SetTextColor(dc, ToColorRef(button_.GetFont().color));
            }
            TextOutW(dc, x, y, caption.c_str(), static_cast<int>(caption.size()));
        }
        if (GetFocus() == Window()) {
            RECT focus{client.left + 3, client.top + 3, client.right - 3, client.bottom - 3};
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            DrawFocusRect(dc, &focus);
        }
    }

    SpeedButton& button_;
    SizedIcon sized_;
    bool hot_ = false;
    bool down_ = false;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(SpeedButton& button) { return std::make_unique<SpeedButtonPeer>(desktop_, button); }

}  // namespace ui::win32

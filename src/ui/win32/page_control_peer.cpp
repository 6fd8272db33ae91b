// Page controls: the system's tab control, kept at the bottom of the stacking order so that the
// controls of a page (children of the form like every control) stay above it. Tab sheets have
// no window: they show and hide their controls, and the tab control draws the frames of the
// active page's group boxes over its body.
#include "child_peer.h"
#include "peers.h"
#include "ui/page_control.h"

namespace ui::win32 {

namespace {

int Designed(int pixels) { return MulDiv(pixels, 96, ScreenDpi()); }

class PageControlPeer : public ChildPeer {
public:
    explicit PageControlPeer(PageControl& pages) : ChildPeer(pages), pages_(pages) {
        Create(WC_TABCONTROLW, WS_TABSTOP);
        SyncTabs();
        MeasurePageArea();
        // The pages' controls are created after the tabs, and the system puts each new window
        // below its siblings: once they exist, the tabs go below them.
        PostMessageW(Window(), WM_DALVOREN_TABS_BELOW, 0, 0);
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM, LPARAM lParam) override {
        if (message != WM_NOTIFY) return std::nullopt;
        if (reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE && !echo_.Echo())
            pages_.SelectTabByUser(static_cast<int>(SendMessageW(Window(), TCM_GETCURSEL, 0, 0)));
        return 0;
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            // Whatever reorders the form's windows (the tab order among them), the tabs stay below.
            case WM_WINDOWPOSCHANGING: {
                auto* position = reinterpret_cast<WINDOWPOS*>(lParam);
                if (!(position->flags & SWP_NOZORDER)) position->hwndInsertAfter = HWND_BOTTOM;
                break;
            }
            case WM_DALVOREN_TABS_BELOW: KeepBelow(); return 0;
            case WM_PAINT: {
                KeepBelow();  // before the update region is taken, so no sibling is painted over
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(Window(), &paint);
                DefaultProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
                // The page has the face colour its controls draw their backgrounds in (a themed
                // tab control would paint it lighter).
                RECT page{};
                GetClientRect(Window(), &page);
                SendMessageW(Window(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
                FillRect(dc, &page, FaceBrush());
                if (TabSheet* active = pages_.ActivePage()) {
                    const RECT origin = AbsoluteRect(pages_);
                    SetViewportOrgEx(dc, -origin.left, -origin.top, nullptr);
                    PaintGroupBoxes(*active, dc);
                }
                EndPaint(Window(), &paint);
                return 0;
            }
            default: break;
        }
        return ChildPeer::Handle(message, wParam, lParam);
    }

    void SyncTabs() {
        HWND window = Window();
        const EchoGuard::Scope writing = echo_.Writing();
        SendMessageW(window, TCM_DELETEALLITEMS, 0, 0);
        int index = 0;
        for (TabSheet* page : pages_.Pages()) {
            std::wstring caption = Widen(page->Caption());
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = caption.data();
            SendMessageW(window, TCM_INSERTITEMW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
        }
        SendMessageW(window, TCM_SETCURSEL, static_cast<WPARAM>(pages_.ActivePageIndex()), 0);
        InvalidateRect(window, nullptr, TRUE);
    }

private:
    void KeepBelow() {
        if (GetWindow(Window(), GW_HWNDNEXT))
            SetWindowPos(Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    bool UpdateKind(Property what) override {
        switch (what) {
            case Property::Items: SyncTabs(); return true;
            case Property::Position:
                KeepBelow();
                {
                    const EchoGuard::Scope writing = echo_.Writing();
                    SendMessageW(Window(), TCM_SETCURSEL, static_cast<WPARAM>(pages_.ActivePageIndex()), 0);
                }
                InvalidateRect(Window(), nullptr, TRUE);
                return true;
            case Property::Font:
                SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.GetFont())), TRUE);
                MeasurePageArea();
                return true;
            case Property::Text: return true;
            default: return false;
        }
    }

    // The page area is the tab control's display rectangle, which depends on the tabs' font;
    // the sheets take it in designed units.
    void MeasurePageArea() {
        RECT client{};
        GetClientRect(Window(), &client);
        RECT display = client;
        SendMessageW(Window(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        pages_.SetMargins(PageMargins{Designed(display.left), Designed(display.top), Designed(client.right - display.right),
                                      Designed(client.bottom - display.bottom)});
    }

    PageControl& pages_;
    EchoGuard echo_;
};

// A sheet has no window: its controls are shown, hidden and moved with it.
class TabSheetPeer : public ControlPeer {
public:
    explicit TabSheetPeer(TabSheet& page) : page_(page) {}
    void* NativeHandle() const override { return nullptr; }
    void Update(Property what) override {
        switch (what) {
            case Property::Text:
                if (ControlPeer* tabs = page_.Pages().Peer()) tabs->Update(Property::Items);
                break;
            case Property::Bounds:
            case Property::Visible:
            case Property::Enabled:
                for (Control* child : page_.Children())
                    if (child->Peer()) child->Peer()->Update(what == Property::Enabled ? Property::Paint : what);
                if (HWND tabs = WindowOf(page_.Pages())) InvalidateRect(tabs, nullptr, TRUE);
                break;
            default: break;
        }
    }

private:
    TabSheet& page_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(PageControl& pages) { return std::make_unique<PageControlPeer>(pages); }
std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(TabSheet& page) { return std::make_unique<TabSheetPeer>(page); }

}  // namespace ui::win32

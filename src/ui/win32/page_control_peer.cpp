// Page controls: the system's tab control, and a container window for each tab sheet. The sheets
// are the tab control's siblings (a tab control that held them would have to be a control parent,
// which the dialog manager never stops on), laid over its page area, which the tab control's
// window leaves out: they show whatever the stacking order, and that order stays the Tab order
// (the tabs, then the page's controls).
#include "container_peer.h"
#include "peers.h"
#include "ui/page_control.h"

namespace ui::win32 {

namespace {

// The tab control's page area, in its own client coordinates.
RECT PageArea(HWND tabs) {
    RECT area{};
    GetClientRect(tabs, &area);
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    return area;
}

class PageControlPeer : public ChildPeer {
public:
    PageControlPeer(Win32Desktop& desktop, PageControl& pages) : ChildPeer(desktop, pages), pages_(pages) {
        Create(WC_TABCONTROLW, WS_TABSTOP);
        SyncTabs();
        MeasurePageArea();
        LeavePageArea();
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM, LPARAM lParam) override {
        if (message != WM_NOTIFY) return std::nullopt;
        if (reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE && !echo_.Echo())
            pages_.SelectTabByUser(static_cast<int>(SendMessageW(Window(), TCM_GETCURSEL, 0, 0)));
        return 0;
    }

    // The sheets follow the tabs wherever they move.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT result = ChildPeer::Handle(message, wParam, lParam);
        if (message == WM_WINDOWPOSCHANGED) {
            const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
            if (!(flags & SWP_NOSIZE)) LeavePageArea();
            if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) PlaceSheets();
        }
        return result;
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
    bool UpdateKind(Property what) override {
        switch (what) {
            case Property::Items: SyncTabs(); return true;
            case Property::Position: {
                const EchoGuard::Scope writing = echo_.Writing();
                SendMessageW(Window(), TCM_SETCURSEL, static_cast<WPARAM>(pages_.ActivePageIndex()), 0);
                return true;
            }
            case Property::Font:
                SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.GetFont())), TRUE);
                MeasurePageArea();
                LeavePageArea();
                PlaceSheets();
                return true;
            case Property::Text: return true;
            default: return false;
        }
    }

    int Designed(int pixels) const { return MulDiv(pixels, 96, Dpi()); }

    // The page area is the tab control's display rectangle, which depends on the tabs' font;
    // the sheets take it in designed units.
    void MeasurePageArea() {
        RECT client{};
        GetClientRect(Window(), &client);
        const RECT display = PageArea(Window());
        pages_.SetMargins(PageMargins{Designed(display.left), Designed(display.top), Designed(client.right - display.right),
                                      Designed(client.bottom - display.bottom)});
    }

    // The tab control's window is its tabs and frame; the page area inside belongs to the sheets.
    void LeavePageArea() {
        RECT client{};
        GetClientRect(Window(), &client);
        const RECT display = PageArea(Window());
        platform::win32::UniqueRegion shape(CreateRectRgnIndirect(&client));
        const platform::win32::UniqueRegion page(CreateRectRgnIndirect(&display));
        CombineRgn(shape.get(), shape.get(), page.get(), RGN_DIFF);
        // The window owns the region once it has taken it.
        if (SetWindowRgn(Window(), shape.get(), TRUE)) shape.release();
    }

    void PlaceSheets() {
        for (TabSheet* page : pages_.Pages())
            if (ControlPeer* sheet = page->Peer()) sheet->Update(Property::Bounds);
    }

    PageControl& pages_;
    EchoGuard echo_;
};

// A sheet lies over its tab control's page area, exactly.
class TabSheetPeer : public ContainerPeer {
public:
    TabSheetPeer(Win32Desktop& desktop, TabSheet& page) : ContainerPeer(desktop, page, false), page_(page) { CreateContainer(); }

private:
    HWND Tabs() const { return WindowOf(page_.Pages()); }
    HWND NativeParent() const override { return GetParent(Tabs()); }
    RECT PlacedRect() const override {
        RECT area = PageArea(Tabs());
        MapWindowPoints(Tabs(), GetParent(Tabs()), reinterpret_cast<POINT*>(&area), 2);
        return area;
    }
    bool UpdateKind(Property what) override {
        if (what != Property::Text) return ContainerPeer::UpdateKind(what);
        if (ControlPeer* tabs = page_.Pages().Peer()) tabs->Update(Property::Items);
        return false;  // the window's own text as well, for screen readers
    }

    TabSheet& page_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(PageControl& pages) { return std::make_unique<PageControlPeer>(desktop_, pages); }
std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(TabSheet& page) { return std::make_unique<TabSheetPeer>(desktop_, page); }

}  // namespace ui::win32

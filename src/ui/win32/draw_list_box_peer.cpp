// Owner-drawn list boxes of fixed item height in columns that scroll sideways; the control's
// items are drawn through the kit's canvas, only those the system asks for (the visible ones).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "accessible.h"
#include "child_peer.h"
#include "gdi_canvas.h"
#include "peers.h"
#include "ui/draw_list_box.h"
#include "ui/list_diff.h"

namespace ui::win32 {

namespace {

class DrawListBoxPeer : public ChildPeer {
public:
    DrawListBoxPeer(Win32Desktop& desktop, DrawListBox& list) : ChildPeer(desktop, list), list_(list) {
        // WM_MEASUREITEM arrives while the window is being created; the form passes it on by
        // the control's number.
        Create(L"LISTBOX",
               LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_MULTICOLUMN | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_HSCROLL |
                   WS_TABSTOP,
               WS_EX_CLIENTEDGE);
        SetColumnWidth();
        SyncItems();
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_MEASUREITEM:
                reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(Scaled(list_.ItemHeight()));
                return TRUE;
            case WM_DRAWITEM: DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
            case WM_COMMAND: {
                const int index = static_cast<int>(SendMessageW(Window(), LB_GETCURSEL, 0, 0));
                if (HIWORD(wParam) == LBN_SELCHANGE && !echo_.Echo()) list_.SelectLine(index);
                else if (HIWORD(wParam) == LBN_DBLCLK) list_.DblClick();
                return 0;
            }
            default: return std::nullopt;
        }
    }

    // A screen reader hears the items' own names and their selection, not the bare texts the
    // system's list would give.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT answer = 0;
        if (message == WM_GETOBJECT && AnswerGetObject(Window(), wParam, lParam, answer)) return answer;
        return ChildPeer::Handle(message, wParam, lParam);
    }

    void DpiChanged() override {
        ChildPeer::DpiChanged();
        UpdateKind(Property::Style);  // the lines' height and the columns' width
    }

private:
    bool UpdateKind(Property what) override {
        HWND window = Window();
        switch (what) {
            case Property::Items: SyncItems(); return true;
            case Property::ItemIndex: {
                const EchoGuard::Scope writing = echo_.Writing();
                SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
                return true;
            }
            case Property::Style:
                SendMessageW(window, LB_SETITEMHEIGHT, 0, Scaled(list_.ItemHeight()));
                SetColumnWidth();
                InvalidateRect(window, nullptr, TRUE);
                return true;
            case Property::Bounds:
                PlaceWindow();
                SetColumnWidth();
                return true;
            default: return false;
        }
    }

    // The client width is the native one: border and scroll bar are not scaled with the DPI,
    // so only the window itself can say how wide each of the columns in view may be.
    void SetColumnWidth() {
        int width = Scaled(list_.ColumnWidth());
        if (const int columns = list_.ColumnsInView(); columns > 0) {
            RECT client{};
            GetClientRect(Window(), &client);
            width = std::max(1, static_cast<int>(client.right - client.left) / columns);
        }
        SendMessageW(Window(), LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width), 0);
    }

    // By row, as the plain list box; the cells come from the control when drawn, so the
    // visible ones are drawn again whatever the texts say (a new file may list as many icons).
    void SyncItems() {
        const EchoGuard::Scope writing = echo_.Writing();
        SyncListBoxRows(Window(), shown_, list_.Items(), list_.ItemIndex());
        InvalidateRect(Window(), nullptr, TRUE);
    }

    std::vector<std::string> shown_;
    // An error while drawing is reported once and leaves the cell filled with the background,
    // so a repaint does not reopen the error box.
    void DrawItem(const DRAWITEMSTRUCT& item) {
        if (item.itemID == static_cast<UINT>(-1)) return;
        RECT client{};
        GetClientRect(Window(), &client);
        const int index = static_cast<int>(item.itemID);
        const Box box{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
        const ItemDrawState state{(item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0};
        std::optional<std::string> error;
        {
            GdiCanvas canvas(item.hDC, client, Dpi());
            try {
                list_.DrawItem(canvas, index, box, state);
            } catch (const std::exception& e) {
                error = e.what();
            } catch (...) {
                error = "Unknown error";
            }
        }
        if (!error) return;
        SetBkColor(item.hDC, ToColorRef(list_.GetColor()));
        ExtTextOutW(item.hDC, 0, 0, ETO_OPAQUE, &item.rcItem, nullptr, 0, nullptr);
        if (!errorReported_) {
            errorReported_ = true;
            control_.App().ShowException(*error);
        }
    }

    DrawListBox& list_;
    EchoGuard echo_;
    bool errorReported_ = false;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(DrawListBox& list) { return std::make_unique<DrawListBoxPeer>(desktop_, list); }

}  // namespace ui::win32

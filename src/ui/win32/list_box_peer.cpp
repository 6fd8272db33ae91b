// Plain list boxes of text lines.
#include <algorithm>

#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

class ListBoxPeer : public ChildPeer {
public:
    explicit ListBoxPeer(ListBox& list) : ChildPeer(list), list_(list) {
        Create(L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
        SyncItems();
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_COMMAND) return std::nullopt;
        const int index = static_cast<int>(SendMessageW(Window(), LB_GETCURSEL, 0, 0));
        if (HIWORD(wParam) == LBN_SELCHANGE) {
            list_.SelectionChangedByUser(index);
            list_.Click();
        } else if (HIWORD(wParam) == LBN_DBLCLK) {
            list_.SelectionChangedByUser(index);
            list_.DblClick();
        }
        return 0;
    }

private:
    bool UpdateKind(Property what) override {
        if (what == Property::Items) {
            SyncItems();
            return true;
        }
        if (what == Property::ItemIndex) {
            SendMessageW(Window(), LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
            return true;
        }
        return false;
    }

    void SyncItems() {
        HWND window = Window();
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        const int top = static_cast<int>(SendMessageW(window, LB_GETTOPINDEX, 0, 0));
        SendMessageW(window, LB_RESETCONTENT, 0, 0);
        for (const std::string& item : list_.Items())
            SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
        SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
        SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(top, 0)), 0);
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, TRUE);
    }

    ListBox& list_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakePeer(ListBox& list) { return std::make_unique<ListBoxPeer>(list); }

}  // namespace ui::win32

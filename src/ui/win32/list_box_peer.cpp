// Plain list boxes of text lines.
#include <algorithm>
#include <string>
#include <vector>

#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"
#include "ui/list_diff.h"

namespace ui::win32 {

namespace {

class ListBoxPeer : public ChildPeer {
public:
    ListBoxPeer(Win32Desktop& desktop, ListBox& list) : ChildPeer(desktop, list), list_(list) {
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
        if (SyncListBoxRows(Window(), shown_, list_.Items(), list_.ItemIndex())) InvalidateRect(Window(), nullptr, TRUE);
    }

    std::vector<std::string> shown_;
    ListBox& list_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(ListBox& list) { return std::make_unique<ListBoxPeer>(desktop_, list); }

}  // namespace ui::win32

// Report-style list views: the system's list view with whole-row single selection that stays
// visible without the focus, headers that are not buttons (no sorting on a click; their widths
// can still be dragged) and no editing in place.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "child_peer.h"
// After <windows.h>, which child_peer.h brings.
#include <windowsx.h>
#include "peers.h"
#include "ui/list_diff.h"
#include "ui/list_view.h"

namespace ui::win32 {

namespace {

class ListViewPeer : public ChildPeer {
public:
    ListViewPeer(Win32Desktop& desktop, ListView& view) : ChildPeer(desktop, view), view_(view) {
        Create(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP,
               WS_EX_CLIENTEDGE);
        SendMessageW(Window(), LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
        SyncColumns();
        SyncItems();
        SyncCellTips();
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEMOVE && tip_) ShowCellTip(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        if (message == WM_MOUSELEAVE && tip_) cell_ = {-1, -1};
        return ChildPeer::Handle(message, wParam, lParam);
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM, LPARAM lParam) override {
        if (message != WM_NOTIFY) return std::nullopt;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        switch (header->code) {
            case LVN_ITEMCHANGED: {
                const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
                const bool selectionChanged = (change->uChanged & LVIF_STATE) &&
                                              ((change->uOldState ^ change->uNewState) & LVIS_SELECTED);
                if (selectionChanged && !echo_.Echo() && change->iItem >= 0)
                    view_.SelectionChangedByUser(change->iItem, (change->uNewState & LVIS_SELECTED) != 0);
                return 0;
            }
            case NM_CLICK: control_.Click(); return 0;
            case NM_DBLCLK: control_.DblClick(); return 0;
            case LVN_BEGINLABELEDITW: return TRUE;  // no editing in place
            default: return 0;
        }
    }

    void DpiChanged() override {
        ChildPeer::DpiChanged();
        int index = 0;
        for (const ListColumn& column : view_.Columns())
            SendMessageW(Window(), LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index++), Scaled(column.width));
    }

private:
    bool UpdateKind(Property what) override {
        switch (what) {
            case Property::Columns: SyncColumns(); return true;
            case Property::Items: SyncItems(); return true;
            case Property::ItemIndex: ShowSelection(); return true;
            case Property::Style: SyncCellTips(); return true;
            default: return false;
        }
    }

    void SyncColumns() {
        HWND window = Window();
        while (SendMessageW(window, LVM_DELETECOLUMN, 0, 0)) {
        }
        int index = 0;
        for (const ListColumn& column : view_.Columns()) {
            std::wstring caption = Widen(column.caption);
            LVCOLUMNW native{};
            native.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
            native.pszText = caption.data();
            native.cx = Scaled(column.width);
            native.iSubItem = index;
            SendMessageW(window, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&native));
        }
    }

    // By row: a new list is one reset and an insert per row, one changed row one row's texts, a
    // moved one a delete and an insert; the window does not redraw while more than one row changes.
    void SyncItems() {
        HWND window = Window();
        const EchoGuard::Scope writing = echo_.Writing();
        const std::vector<RowEdit> edits =
            DiffRows(shown_, view_.Items(), [](const ListItem& a, const ListItem& b) {
                return a.caption == b.caption && a.subItems == b.subItems;
            });
        const bool many = edits.size() > 2;
        if (many) SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        // A moved row (one delete, one insert) only stops the drawing, by the default handling:
        // the list's own switch measures its scroll bars again, which costs more than the move.
        const bool moved = edits.size() == 2 && (GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE);
        if (moved) DefWindowProcW(window, WM_SETREDRAW, FALSE, 0);
        const int top = static_cast<int>(SendMessageW(window, LVM_GETTOPINDEX, 0, 0));
        for (const RowEdit& edit : edits) {
            switch (edit.kind) {
                case RowEdit::Kind::Reset: SendMessageW(window, LVM_DELETEALLITEMS, 0, 0); break;
                case RowEdit::Kind::Insert: {
                    LVITEMW native{};
                    native.mask = LVIF_TEXT;
                    native.iItem = edit.index;
                    std::wstring caption = Widen(view_.Item(edit.index).caption);
                    native.pszText = caption.data();
                    SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&native));
                    SetTexts(edit.index, 1, false);
                    break;
                }
                case RowEdit::Kind::Set: SetTexts(edit.index, 0, true); break;
                case RowEdit::Kind::Delete: SendMessageW(window, LVM_DELETEITEM, static_cast<WPARAM>(edit.index), 0); break;
            }
        }
        shown_ = view_.Items();
        if ((many || moved) && top > 0 && top < view_.Count())
            SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(top), FALSE);
        ShowSelection();
        if (many) {
            SendMessageW(window, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(window, nullptr, TRUE);
        }
        if (moved) {
            DefWindowProcW(window, WM_SETREDRAW, TRUE, 0);
            // The scroll bars changed unseen as well.
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
    }

    // The row's texts from the given column on (0: the caption); a changed row also loses the
    // texts of columns it no longer fills.
    void SetTexts(int row, int fromColumn, bool clearRest) {
        const ListItem& item = view_.Item(row);
        const int columns = 1 + static_cast<int>(item.subItems.size());
        const int clearUpTo = clearRest ? std::max(columns, static_cast<int>(view_.Columns().size())) : columns;
        for (int column = fromColumn; column < clearUpTo; ++column) {
            std::wstring text;
            if (column == 0) text = Widen(item.caption);
            else if (column < columns) text = Widen(item.subItems[static_cast<std::size_t>(column - 1)]);
            LVITEMW sub{};
            sub.iSubItem = column;
            sub.pszText = text.data();
            SendMessageW(Window(), LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
        }
    }

    int NativeSelection() const {
        return static_cast<int>(SendMessageW(Window(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }

    // The user's own changes are already on screen (and arrive one row at a time: the old row
    // loses the selection before the new one gets it), so only a difference is written.
    void ShowSelection() {
        const int index = view_.ItemIndex();
        if (NativeSelection() == index) return;
        const EchoGuard::Scope writing = echo_.Writing();
        LVITEMW state{};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = 0;
        // Only the rows that hold the state lose it: clearing all of them notifies for every row.
        for (const UINT which : {LVNI_SELECTED, LVNI_FOCUSED}) {
            const auto holder = SendMessageW(Window(), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), which);
            if (holder >= 0 && holder != index)
                SendMessageW(Window(), LVM_SETITEMSTATE, static_cast<WPARAM>(holder), reinterpret_cast<LPARAM>(&state));
        }
        if (index >= 0) {
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(Window(), LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
            SendMessageW(Window(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), FALSE);
        }
    }

    // One tool over the whole list; its text is the cell under the mouse when that cell is cut,
    // and empty (no tip) otherwise.
    void SyncCellTips() {
        if (!view_.CellTips()) {
            tip_.reset();
            return;
        }
        if (tip_) return;
        tip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Window(), nullptr,
                                   GetModuleHandleW(nullptr), nullptr));
        if (!tip_) return;
        std::wstring none;
        TOOLINFOW tool = CellTool(none);
        SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        cell_ = {-1, -1};
    }

    TOOLINFOW CellTool(std::wstring& text) const {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Window();
        tool.uId = reinterpret_cast<UINT_PTR>(Window());
        tool.lpszText = text.data();
        return tool;
    }

    void ShowCellTip(POINT at) {
        LVHITTESTINFO hit{};
        hit.pt = at;
        SendMessageW(Window(), LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        const std::pair<int, int> cell = hit.iItem >= 0 ? std::pair{hit.iItem, hit.iSubItem} : std::pair{-1, -1};
        if (cell == cell_) return;
        cell_ = cell;
        std::wstring text = cell.first >= 0 && CellCut(cell.first, cell.second)
                                ? Widen(view_.CellText(cell.first, cell.second))
                                : std::wstring();
        SendMessageW(tip_.get(), TTM_POP, 0, 0);
        TOOLINFOW tool = CellTool(text);
        SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }

    // Wider than its column (with the list's margins), or reaching past the visible part.
    bool CellCut(int row, int column) const {
        const std::wstring text = Widen(view_.CellText(row, column));
        if (text.empty()) return false;
        constexpr int kMargins = 14;
        const int needed = static_cast<int>(SendMessageW(Window(), LVM_GETSTRINGWIDTHW, 0,
                                                         reinterpret_cast<LPARAM>(text.c_str()))) + kMargins;
        const int width = static_cast<int>(SendMessageW(Window(), LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
        RECT cell{};
        cell.top = column;
        cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;  // column 0's bounds are the whole row's
        SendMessageW(Window(), LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        RECT client{};
        GetClientRect(Window(), &client);
        return needed > width || cell.left + needed > client.right;
    }

    ListView& view_;
    std::vector<ListItem> shown_;
    EchoGuard echo_;
    platform::win32::UniqueWindow tip_;
    std::pair<int, int> cell_{-1, -1};  // the row and column under the mouse
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(ListView& view) { return std::make_unique<ListViewPeer>(desktop_, view); }

}  // namespace ui::win32

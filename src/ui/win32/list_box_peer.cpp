// Plain list boxes of text lines; a list whose lines may have colours of their own draws them
// itself, in the system's colours otherwise.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"
#include "ui/list_diff.h"

namespace ui::win32 {

namespace {

// Keeps a native list box in step with a ListBox and reports the user's choices back to it.
// Construction and item updates both go through SyncItems, which brings the window's rows up to
// date and repaints when the rows or their colours call for it. User actions come in through
// Reflect, which passes the selected index to the list before raising its click events. In a list
// with coloured lines, the measure and draw requests arrive there too, and DrawLine takes its text
// from shown_ but its colours from the list itself.
class ListBoxPeer : public ChildPeer {
public:
    ListBoxPeer(Win32Desktop& desktop, ListBox& list) : ChildPeer(desktop, list), list_(list) {
        const DWORD drawn = list.ColoredLines() ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : 0;
        Create(L"LISTBOX", drawn | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
        if (drawn) SendMessageW(Window(), LB_SETITEMHEIGHT, 0, LineHeight());
        SyncItems();
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MEASUREITEM) {
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(LineHeight());
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            DrawLine(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        if (message != WM_COMMAND) return std::nullopt;
        // LB_GETCURSEL gives -1 (LB_ERR) when no line is selected, and that value is passed on as
        // it is.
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
        if (what == Property::Font && list_.ColoredLines()) {
            // A list that draws its lines keeps the height it was given: it follows the font here.
            SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(list_.GetFont())), FALSE);
            SendMessageW(Window(), LB_SETITEMHEIGHT, 0, LineHeight());
            InvalidateRect(Window(), nullptr, TRUE);
            return true;
        }
        if (what == Property::Items) {
            SyncItems();
            return true;
        }
        if (what == Property::ItemIndex) {
            // An index of -1 clears the selection. LB_SETCURSEL sends no LBN_SELCHANGE, so this
            // write does not come back through Reflect as a user's choice.
            SendMessageW(Window(), LB_SETCURSEL, static_cast<WPARAM>(list_.ItemIndex()), 0);
            return true;
        }
        return false;
    }

    void SyncItems() {
        bool repaint = SyncListBoxRows(Window(), shown_, list_.Items(), list_.ItemIndex());
        if (list_.ColoredLines()) {
            std::vector<std::optional<Color>> colors;
            for (int n = 0; n < list_.Count(); ++n) colors.push_back(list_.ItemColor(n));
            // A new colour leaves the row's text as it was, so colours are compared separately: a
            // line going from no colour to red repaints the list even when no text changed.
            repaint = repaint || colors != shownColors_;
            shownColors_ = std::move(colors);
        }
        if (repaint) InvalidateRect(Window(), nullptr, TRUE);
    }

    // The height of a line of the list's font, as the system's own list gives it.
    int LineHeight() const {
        // A fresh DC holds the system's default font, so the list's font is selected before
        // measuring, and the old one is put back before the DC is released.
        HDC dc = GetDC(Window());
        HGDIOBJ old = SelectObject(dc, FontFor(list_.GetFont()));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(Window(), dc);
        // If the metrics can't be read, tmHeight stays 0 and the height becomes 1.
        return std::max(1, static_cast<int>(metrics.tmHeight));
    }

    // As the system draws a line, in the line's own colour when it has one and is not selected.
    void DrawLine(const DRAWITEMSTRUCT& item) {
        HDC dc = item.hDC;
        // For an empty list itemID is (UINT)-1, which becomes -1 here: the line is skipped and
        // only the focus rectangle may be drawn.
        const int index = static_cast<int>(item.itemID);
        const bool selected = (item.itemState & ODS_SELECTED) != 0;
        if (index >= 0 && index < static_cast<int>(shown_.size())) {
            const std::optional<Color> own = list_.ItemColor(index);
            // Later choices win: a selected line drops its own colour, and a disabled list is grey
            // even where selected.
            COLORREF text = ToColorRef(own ? *own : list_.GetFont().color);
            if (selected) text = GetSysColor(COLOR_HIGHLIGHTTEXT);
            if (!IsWindowEnabled(Window())) text = GetSysColor(COLOR_GRAYTEXT);
            SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : ToColorRef(list_.GetColor()));
            SetTextColor(dc, text);
            // With no text, ETO_OPAQUE just fills the row with the background colour.
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &item.rcItem, nullptr, 0, nullptr);
            HGDIOBJ old = SelectObject(dc, FontFor(list_.GetFont()));
            RECT box = item.rcItem;
            box.left += 2;
            const std::wstring line = Widen(shown_[static_cast<std::size_t>(index)]);
            DrawTextW(dc, line.c_str(), static_cast<int>(line.size()), &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            SelectObject(dc, old);
        }
        // DrawFocusRect inverts pixels, so it comes last, over the freshly filled row.
        if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &item.rcItem);
    }

    std::vector<std::string> shown_;
    std::vector<std::optional<Color>> shownColors_;
    ListBox& list_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(ListBox& list) { return std::make_unique<ListBoxPeer>(desktop_, list); }

}  // namespace ui::win32

// Drop-down lists (and the drive box, which is one).
#include "child_peer.h"
#include "peers.h"
#include "ui/combo_box.h"

namespace ui::win32 {

namespace {

class ComboBoxPeer : public ChildPeer {
public:
    ComboBoxPeer(Win32Desktop& desktop, ComboBox& box) : ChildPeer(desktop, box), box_(box) {
        Create(L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        SyncItems();
        Place();
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_COMMAND) return std::nullopt;
        if (HIWORD(wParam) == CBN_SELCHANGE)
            box_.PickItem(static_cast<int>(SendMessageW(Window(), CB_GETCURSEL, 0, 0)));
        return 0;
    }

private:
    bool UpdateKind(Property what) override {
        switch (what) {
            case Property::Items: SyncItems(); return true;
            case Property::ItemIndex:
                SendMessageW(Window(), CB_SETCURSEL, static_cast<WPARAM>(box_.ItemIndex()), 0);
                return true;
            case Property::Bounds: Place(); return true;
            case Property::Text: return true;  // the chosen item's text; the list shows it
            default: return false;
        }
    }

    void SyncItems() {
        HWND window = Window();
        SendMessageW(window, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : box_.Items())
            SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
        SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(box_.ItemIndex()), 0);
    }

    // The closed box takes the designed height; the window's height also holds the open list,
    // DropDownCount items of the font's height at this DPI.
    void Place() {
        const RECT rect = ScaledBounds(box_);
        const int closed = rect.bottom - rect.top;
        SendMessageW(Window(), CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(closed - Scaled(6), 1));
        const int item = static_cast<int>(SendMessageW(Window(), CB_GETITEMHEIGHT, 0, 0));
        const int open = closed + std::max(item, 1) * box_.DropDownCount() + Scaled(2);
        MoveWindow(Window(), rect.left, rect.top, rect.right - rect.left, open, TRUE);
    }

    ComboBox& box_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(ComboBox& box) { return std::make_unique<ComboBoxPeer>(desktop_, box); }

}  // namespace ui::win32

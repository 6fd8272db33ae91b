// Check boxes and radio buttons. The native buttons are of the kinds that do not check
// themselves: a click is reported to the model, and the model's state is written back.
#include <type_traits>

#include "child_peer.h"
#include "peers.h"
#include "ui/check_box.h"
#include "ui/radio.h"

namespace ui::win32 {

namespace {

bool ArrowKeyDown() {
    for (int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
        if (GetKeyState(key) < 0) return true;
    return false;
}

template <class Kind>
class CheckPeer : public ChildPeer {
public:
    CheckPeer(Win32Desktop& desktop, Kind& control, DWORD style) : ChildPeer(desktop, control), box_(control) {
        Create(L"BUTTON", style | WS_TABSTOP);
        if constexpr (std::is_same_v<Kind, RadioButton>) JoinGroup();
        WriteChecked();
        WriteEnabled();
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_COMMAND) return std::nullopt;
        if (HIWORD(wParam) == BN_CLICKED) box_.Click();
        return 0;
    }

    // An arrow key that moves the focus within a radio group checks the button it reaches, as
    // automatic radio buttons do in a dialog.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override {
        if constexpr (std::is_same_v<Kind, RadioButton>) {
            if (message == WM_SETFOCUS && !box_.Checked() && ArrowKeyDown()) {
                const LRESULT result = ChildPeer::Handle(message, wParam, lParam);
                if (!box_.Checked()) box_.Click();  // unless the button reported a click itself
                return result;
            }
        }
        return ChildPeer::Handle(message, wParam, lParam);
    }

private:
    bool UpdateKind(Property what) override {
        switch (what) {
            case Property::Checked: WriteChecked(); return true;
            // A group box passes on its own enabling as a repaint of its children.
            case Property::Enabled:
            case Property::Paint: WriteEnabled(); return true;
            default: return false;
        }
    }

    // The arrow keys move among a parent's radio buttons and stop at its other controls.
    void JoinGroup() {
        const Control* parent = box_.Parent();
        if (!parent) return;
        for (const Control* sibling : parent->Children()) {
            if (!dynamic_cast<const RadioButton*>(sibling)) continue;
            if (sibling != &box_)
                SetWindowLongPtrW(Window(), GWL_STYLE, GetWindowLongPtrW(Window(), GWL_STYLE) & ~static_cast<LONG_PTR>(WS_GROUP));
            return;
        }
    }

    void WriteChecked() {
        SendMessageW(Window(), BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void WriteEnabled() { EnableWindow(Window(), EnabledWithParents(box_) ? TRUE : FALSE); }

    Kind& box_;
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(CheckBox& box) { return std::make_unique<CheckPeer<CheckBox>>(desktop_, box, BS_CHECKBOX); }
std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(RadioButton& button) {
    return std::make_unique<CheckPeer<RadioButton>>(desktop_, button, BS_RADIOBUTTON);
}

}  // namespace ui::win32

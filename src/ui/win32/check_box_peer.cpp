// Check boxes and radio buttons. The native buttons are of the kinds that do not check
// themselves: a click is reported to the model, and the model's state is written back.
#include "child_peer.h"
#include "peers.h"
#include "ui/check_box.h"
#include "ui/radio.h"

namespace ui::win32 {

namespace {

template <class Kind>
class CheckPeer : public ChildPeer {
public:
    CheckPeer(Kind& control, DWORD style) : ChildPeer(control), box_(control) {
        Create(L"BUTTON", style | WS_TABSTOP);
        WriteChecked();
        WriteEnabled();
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM) override {
        if (message != WM_COMMAND) return std::nullopt;
        if (HIWORD(wParam) == BN_CLICKED) box_.Click();
        return 0;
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

    void WriteChecked() {
        SendMessageW(Window(), BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void WriteEnabled() { EnableWindow(Window(), EnabledWithParents(box_) ? TRUE : FALSE); }

    Kind& box_;
};

}  // namespace

std::unique_ptr<ControlPeer> MakePeer(CheckBox& box) { return std::make_unique<CheckPeer<CheckBox>>(box, BS_CHECKBOX); }
std::unique_ptr<ControlPeer> MakePeer(RadioButton& button) {
    return std::make_unique<CheckPeer<RadioButton>>(button, BS_RADIOBUTTON);
}

}  // namespace ui::win32

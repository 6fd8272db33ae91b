// Push buttons.
#include "child_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

// Wraps a system push button: its BN_CLICKED, reflected by the parent window, becomes the
// control's Click(), and ChildPeer handles the rest.
class ButtonPeer : public ChildPeer {
public:
    ButtonPeer(Win32Desktop& desktop, Button& button) : ChildPeer(desktop, button) {
        Create(L"BUTTON", (button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP);
    }

    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM) override {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) control_.Click();
        // Other button notifications also end here with 0; an empty answer to WM_CTLCOLORBTN lets
        // ReflectToChild supply the face colour.
        return message == WM_COMMAND ? std::optional<LRESULT>(0) : std::nullopt;
    }
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Button& button) { return std::make_unique<ButtonPeer>(desktop_, button); }

}  // namespace ui::win32

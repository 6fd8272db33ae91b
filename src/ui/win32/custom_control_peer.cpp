// Controls that draw themselves on the kit's canvas.
#include "child_peer.h"
#include "gdi_canvas.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

class CustomControlPeer : public ChildPeer {
public:
    CustomControlPeer(Win32Desktop& desktop, CustomControl& control) : ChildPeer(desktop, control) { CreateOwn(L"DalvorenPaint"); }

private:
    // The control says when it needs a repaint (Invalidate); its other changes show then.
    bool UpdateKind(Property what) override {
        switch (what) {
            case Property::Bounds:
            case Property::Visible:
            case Property::Enabled:
            case Property::Hint:
            case Property::Paint: return false;
            case Property::Text: SetWindowTextW(Window(), Widen(control_.Text()).c_str()); return true;
            default: return true;
        }
    }

    void PaintContent(HDC dc, const RECT& client) override {
        GdiCanvas canvas(dc, client, Dpi());
        control_.Paint(canvas);
    }
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(CustomControl& control) { return std::make_unique<CustomControlPeer>(desktop_, control); }

}  // namespace ui::win32

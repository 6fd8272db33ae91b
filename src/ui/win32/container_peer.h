#pragma once
// Tab sheets and group boxes: windows of the kit's one container class, the native parents of
// their controls. A container paints its own background (and a group box its frame and caption);
// the dialog manager walks into it for Tab and the arrow keys (WS_EX_CONTROLPARENT); it passes
// its children's notifications to their peers as a form does. Showing, hiding or moving it
// takes its controls along.
#include "child_peer.h"

namespace ui::win32 {

class ContainerPeer : public ChildPeer {
public:
    // A framed container draws a group box's etched frame with the control's text as caption.
    ContainerPeer(Win32Desktop& desktop, Control& control, bool framed) : ChildPeer(desktop, control), framed_(framed) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Called by the kind's constructor, once its placement can be asked.
    void CreateContainer();
    bool UpdateKind(Property what) override;
    void PaintContent(HDC dc, const RECT& client) override;

private:
    void PaintFrame(HDC dc, const RECT& client);

    bool framed_;
};

}  // namespace ui::win32

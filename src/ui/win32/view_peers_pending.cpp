// Placeholder peers of the view controls, until each has its own peer file.
#include "peers.h"

namespace ui::win32 {

std::unique_ptr<ControlPeer> MakePeer(TrackBar&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(PageControl&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(TabSheet&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(Bevel&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(ListView&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(DrawListBox&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(SpeedButton&) { return nullptr; }

}  // namespace ui::win32

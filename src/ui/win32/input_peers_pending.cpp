// Placeholder peers of the input controls, until each has its own peer file.
#include "peers.h"

namespace ui::win32 {

std::unique_ptr<ControlPeer> MakePeer(Edit&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(MaskEdit&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(CheckBox&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(RadioButton&) { return nullptr; }
std::unique_ptr<ControlPeer> MakePeer(ComboBox&) { return nullptr; }

}  // namespace ui::win32

#pragma once
// The native peer of each control kind, one factory per kind; each is defined beside its
// peer class in <kind>_peer.cpp.
#include <memory>

#include "ui/backend.h"

namespace ui::win32 {

std::unique_ptr<ControlPeer> MakePeer(Form& form);
std::unique_ptr<ControlPeer> MakePeer(Label& label);
std::unique_ptr<ControlPeer> MakePeer(GroupBox& group);
std::unique_ptr<ControlPeer> MakePeer(ListBox& list);
std::unique_ptr<ControlPeer> MakePeer(Image& image);
std::unique_ptr<ControlPeer> MakePeer(Button& button);
std::unique_ptr<ControlPeer> MakePeer(CustomControl& control);
std::unique_ptr<ControlPeer> MakePeer(Edit& edit);
std::unique_ptr<ControlPeer> MakePeer(MaskEdit& edit);
std::unique_ptr<ControlPeer> MakePeer(CheckBox& box);
std::unique_ptr<ControlPeer> MakePeer(RadioButton& button);
std::unique_ptr<ControlPeer> MakePeer(ComboBox& box);
std::unique_ptr<ControlPeer> MakePeer(TrackBar& bar);
std::unique_ptr<ControlPeer> MakePeer(PageControl& pages);
std::unique_ptr<ControlPeer> MakePeer(TabSheet& page);
std::unique_ptr<ControlPeer> MakePeer(Bevel& bevel);
std::unique_ptr<ControlPeer> MakePeer(ListView& view);
std::unique_ptr<ControlPeer> MakePeer(DrawListBox& list);
std::unique_ptr<ControlPeer> MakePeer(SpeedButton& button);

}  // namespace ui::win32

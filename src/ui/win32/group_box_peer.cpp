// Group boxes (and radio groups): framed containers.
#include "container_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

class GroupBoxPeer : public ContainerPeer {
public:
    GroupBoxPeer(Win32Desktop& desktop, GroupBox& group) : ContainerPeer(desktop, group, true) { CreateContainer(); }
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(GroupBox& group) { return std::make_unique<GroupBoxPeer>(desktop_, group); }

}  // namespace ui::win32

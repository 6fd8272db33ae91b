// Group boxes (and radio groups): framed containers.
#include "container_peer.h"
#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

class GroupBoxPeer : public ContainerPeer {
public:
    explicit GroupBoxPeer(GroupBox& group) : ContainerPeer(group, true) { CreateContainer(); }
};

}  // namespace

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(GroupBox& group) { return std::make_unique<GroupBoxPeer>(group); }

}  // namespace ui::win32

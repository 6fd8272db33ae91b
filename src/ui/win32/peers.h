#pragma once
// The native peer of each control kind, one factory per kind; each is defined beside its
// peer class in <kind>_peer.cpp.
#include <memory>

#include "ui/backend.h"

namespace ui::win32 {

#define DALVOREN_MAKE_PEER(Kind) std::unique_ptr<ControlPeer> MakePeer(Kind& control);
DALVOREN_PEER_KINDS(DALVOREN_MAKE_PEER)
#undef DALVOREN_MAKE_PEER

}  // namespace ui::win32

#pragma once
// The native peers of the controls. The factory's method for each kind is defined beside its
// peer class in <kind>_peer.cpp.
#include <memory>

#include "ui/peer_factory.h"

namespace ui::win32 {

class Win32PeerFactory final : public PeerFactory {
public:
#define DALVOREN_CREATE_PEER(Kind) std::unique_ptr<ControlPeer> CreatePeer(Kind& control) override;
    DALVOREN_PEER_KINDS(DALVOREN_CREATE_PEER)
#undef DALVOREN_CREATE_PEER
};

}  // namespace ui::win32

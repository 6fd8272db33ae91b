#pragma once
// The native peers of the controls. The factory's method for each kind is defined beside its
// peer class in <kind>_peer.cpp.
#include <memory>

#include "ui/peer_factory.h"

namespace ui::win32 {

class Win32Desktop;

// Makes the peers on the desktop it is given: their windows belong to its instance and its
// taskbar window.
class Win32PeerFactory final : public PeerFactory {
public:
    explicit Win32PeerFactory(Win32Desktop& desktop) : desktop_(desktop) {}
#define DALVOREN_CREATE_PEER(Kind) std::unique_ptr<ControlPeer> CreatePeer(Kind& control) override;
    DALVOREN_PEER_KINDS(DALVOREN_CREATE_PEER)
#undef DALVOREN_CREATE_PEER

private:
    Win32Desktop& desktop_;
};

}  // namespace ui::win32

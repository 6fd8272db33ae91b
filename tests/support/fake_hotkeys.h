#pragma once
// The hotkey-registration seam: the system's hotkey table. Nothing here touches the real system.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/hotkeys.h"

namespace testing_support {

// The system's hotkey table: one combination belongs to one (window, id) at a time.
class FakeHotkeys : public platform::Hotkeys {
public:
    struct Call {
        bool registering;
        int id;
        unsigned modifiers = 0;
        unsigned virtualKey = 0;
        bool operator==(const Call&) const = default;
    };

    std::unique_ptr<platform::HotkeyWindow> CreateHotkeyWindow(platform::HotkeyWindowEvents events) override;

    // Presses a combination as the user would; true when some window received WM_HOTKEY.
    bool Press(unsigned modifiers, unsigned virtualKey);
    // Another program holds this combination.
    void TakeElsewhere(unsigned modifiers, unsigned virtualKey) { owners[{modifiers, virtualKey}] = {nullptr, 0}; }
    // Registered combinations with their ids, for the window created last.
    std::map<int, std::pair<unsigned, unsigned>> Registered() const;

    struct Owner {
        const void* window;
        int id;
    };
    std::map<std::pair<unsigned, unsigned>, Owner> owners;
    std::vector<Call> calls;  // RegisterHotKey and UnregisterHotKey, in order
    int windowsCreated = 0;
    int windowsAlive = 0;
    const void* lastWindow = nullptr;
    std::map<const void*, platform::HotkeyWindowEvents> events;
};

}  // namespace testing_support

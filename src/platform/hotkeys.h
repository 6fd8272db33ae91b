#pragma once
// System-wide hotkeys: a hidden window to which RegisterHotKey binds key combinations and
// which receives WM_HOTKEY when one is pressed.
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

// The modifier flags of RegisterHotKey.
inline constexpr unsigned kModAlt = 0x0001;
inline constexpr unsigned kModControl = 0x0002;
inline constexpr unsigned kModShift = 0x0004;
inline constexpr unsigned kModWin = 0x0008;

class HotkeyWindow {
public:
    // Destroying the object destroys the window, which first receives WM_DESTROY.
    virtual ~HotkeyWindow() = default;
    // RegisterHotKey(window, id, modifiers, virtualKey): true when the system took it.
    virtual bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) = 0;
    // UnregisterHotKey(window, id).
    virtual bool UnregisterHotKey(int id) = 0;
};

struct HotkeyWindowEvents {
    std::function<void(std::uintptr_t wParam)> onHotKey;  // WM_HOTKEY
    std::function<void()> onDestroy;                      // WM_DESTROY, before the default handling
};

class Hotkeys {
public:
    virtual ~Hotkeys() = default;
    // Creates the hidden window; empty when the system refuses. The events are raised on the
    // thread that runs the message loop; they must not throw.
    virtual std::unique_ptr<HotkeyWindow> CreateHotkeyWindow(HotkeyWindowEvents events) = 0;
};

}  // namespace platform

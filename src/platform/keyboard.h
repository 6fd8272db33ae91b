#pragma once
// The keyboard: layout queries, the journal playback hook and injected input.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmKeyUp = 0x0101;
inline constexpr std::uint32_t kWmSysKeyDown = 0x0104;
inline constexpr std::uint32_t kWmSysKeyUp = 0x0105;

// MapVirtualKeyA map type: virtual key to scan code.
inline constexpr unsigned kMapVkToVsc = 0;

// VK_PACKET: an event of this key carries a UTF-16 code unit in paramH instead of a scan code
// and is typed as Unicode input (KEYEVENTF_UNICODE), whatever the keyboard layout.
inline constexpr std::uint32_t kVkPacket = 0xE7;

// One recorded input event, as the journal hooks exchange it (EVENTMSG).
struct EventMsg {
    std::uint32_t message = 0;
    std::uint32_t paramL = 0;  // virtual-key code
    std::uint32_t paramH = 0;  // scan code
    std::uint32_t time = 0;
    std::uintptr_t hwnd = 0;
    bool operator==(const EventMsg&) const = default;
};

// What the exported hook procedure `Playback` asks of the sequence being played.
class JournalPlayer {
public:
    // HC_GETNEXT: the event to play now (asked again until HC_SKIP moves on).
    virtual void GetNext(EventMsg& event) = 0;
    // HC_SKIP: the current event was played.
    virtual void Skip() = 0;
    // WM_CANCELJOURNAL: the system removed the hook (the user pressed Ctrl+Esc or the like).
    virtual void Cancelled() = 0;

protected:
    ~JournalPlayer() = default;
};

// The window that typed keys reach now.
struct KeyTarget {
    std::string title;
    // Its process runs at a higher integrity level than this one (as administrator): the
    // system drops the keys sent to it without a word.
    bool higherIntegrity = false;
};

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // VkKeyScanExW in the layout of the foreground window's thread: low byte the virtual key,
    // high byte the shift state (1 Shift, 2 Ctrl, 4 Alt); -1 when the layout cannot produce the
    // character (and for one beyond the basic plane).
    virtual std::int16_t VkKeyScan(char32_t character) = 0;
    // MapVirtualKeyA.
    virtual unsigned MapVirtualKeyA(unsigned code, unsigned mapType) = 0;
    // GetTickCount.
    virtual std::uint32_t GetTickCount() = 0;
    // SetWindowsHookExA(WH_JOURNALPLAYBACK, Playback, the program's instance, 0); from then on
    // the exported procedure serves `player`. False when no hook handle comes back.
    virtual bool SetPlaybackHook(JournalPlayer& player) = 0;
    // UnhookWindowsHookEx of that hook, when one is set.
    virtual void RemovePlaybackHook() = 0;
    // SendInput, one keyboard input per event: its virtual key and scan code, the key-up flag
    // for the up messages; a kVkPacket event as Unicode input of its code unit. Returns how many
    // the system took.
    virtual unsigned SendInput(const std::vector<EventMsg>& events) = 0;
    // GetAsyncKeyState: whether Shift, Ctrl, Alt or a Windows key is held down right now.
    virtual bool ModifierKeysDown() = 0;
    // GetForegroundWindow, its title, and its process's integrity level against this one's.
    virtual KeyTarget ForegroundTarget() = 0;
};

}  // namespace platform

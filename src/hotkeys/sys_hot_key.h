#pragma once
// TSysHotKey: a list of key combinations registered with the system under their positions,
// reporting a pressed one through OnHotKey. It owns a hidden window of its own, created when
// first needed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "hotkey_definition.h"
#include "platform/hotkeys.h"

namespace hotkeys {

// The bits of HotKeyRecord::Modifiers.
inline constexpr std::uint8_t kHotShift = 1;
inline constexpr std::uint8_t kHotCtrl = 2;
inline constexpr std::uint8_t kHotAlt = 4;
inline constexpr std::uint8_t kHotWin = 8;

struct HotKeyRecord {
    std::uint8_t Modifiers = 0;
    std::uint8_t Key = 0;  // a key number, an index into kHotKeyTable
    bool Registered = false;
};

// Key number to virtual-key code; number 0 is no key.
inline constexpr std::size_t kHotKeyTableSize = 102;
extern const std::array<std::uint8_t, kHotKeyTableSize> kHotKeyTable;

// The key number whose code is the given one; 0 when there is none.
std::uint8_t KeyNumberOfCode(unsigned virtualKey);

// A combination text's key number and Modifiers; a key name not in the key list gives key 0.
struct HotKeyOf {
    std::uint8_t key = 0;
    std::uint8_t modifiers = 0;
};
HotKeyOf HotKeyOfCombination(const Combination& combination);
HotKeyOf HotKeyOfCombination(std::string_view text);

// Modifiers bits to RegisterHotKey's modifier flags.
unsigned SystemModifiers(std::uint8_t modifiers);

class TSysHotKey {
public:
    explicit TSysHotKey(platform::Hotkeys& hotkeys);
    TSysHotKey(const TSysHotKey&) = delete;
    TSysHotKey& operator=(const TSysHotKey&) = delete;
    ~TSysHotKey();

    bool Active() const { return active_; }
    void SetActive(bool active);

    // Appends a record and, when active, registers it; the copy tells whether the system took it.
    HotKeyRecord AddHotKey(std::uint8_t key, std::uint8_t modifiers);
    // Removes the record at the position; the records behind it move down one number and are
    // registered again under it.
    void DeleteHotKey(int position);
    void ClearHotKeys();
    int HotKeyCount() const { return static_cast<int>(records_.size()); }
    const HotKeyRecord& HotKey(int position) const { return records_.at(static_cast<std::size_t>(position)); }

    // The window holding the component has been loaded.
    void Loaded();

    std::function<void(TSysHotKey& sender, int index)> OnHotKey;

private:
    platform::HotkeyWindow* Window();
    void RegisterOne(std::size_t position);
    void UnregisterOne(std::size_t position);
    void RegisterAll();
    void UnregisterAll();
    void WMHotKey(std::uintptr_t wParam);
    void WMDestroy();

    platform::Hotkeys& hotkeys_;
    std::unique_ptr<platform::HotkeyWindow> window_;
    std::vector<HotKeyRecord> records_;
    bool active_ = false;
};

}  // namespace hotkeys

/*
 * Keeps a list of key combinations and registers them with the system while the component is
 * active. A combination becomes modifier bits plus a key number, an index into a compact table of
 * virtual-key codes. A record's position in the list is also its system hotkey id, so records are
 * unregistered before positions shift and registered again afterwards. Presses arrive through a
 * callback of a window created on demand and leave through OnHotKey with the position.
 */
#include "sys_hot_key.h"

#include <algorithm>

namespace hotkeys {

// Filling starts at number 1, so entry 0 stays 0 and means no key. The ranges yield 101 codes,
// which with entry 0 fill the 102 places exactly; one more code needs a larger kHotKeyTableSize,
// since table[n++] is not checked. The order fixes the key numbers: 0x41 is number 34.
const std::array<std::uint8_t, kHotKeyTableSize> kHotKeyTable = [] {
    std::array<std::uint8_t, kHotKeyTableSize> table{};
    std::size_t n = 1;
    const auto range = [&](unsigned first, unsigned last) {
        for (unsigned code = first; code <= last; ++code) table[n++] = static_cast<std::uint8_t>(code);
    };
    range(0x03, 0x03);  // VK_CANCEL
    for (unsigned code : {0x08u, 0x09u, 0x0Cu, 0x0Du, 0x13u, 0x14u, 0x1Bu, 0x20u}) range(code, code);
    range(0x21, 0x29);
    range(0x2B, 0x2F);  // 0x2A has no key number
    range(0x30, 0x39);
    range(0x41, 0x5A);
    range(0x60, 0x6F);
    range(0x70, 0x87);
    range(0x90, 0x91);
    return table;
}();

std::uint8_t KeyNumberOfCode(unsigned virtualKey) {
    if (virtualKey == 0) return 0;
    const auto found = std::find(kHotKeyTable.begin(), kHotKeyTable.end(), virtualKey);
    return found == kHotKeyTable.end() ? 0 : static_cast<std::uint8_t>(found - kHotKeyTable.begin());
}

// Ctrl+Alt with key code 0x41 gives key 34 and modifiers 2 | 4 = 6.
HotKeyOf HotKeyOfCombination(const Combination& combination) {
    HotKeyOf result;
    result.key = KeyNumberOfCode(KeyCodeOf(combination.key));
    if (combination.ctrl) result.modifiers |= kHotCtrl;
    if (combination.alt) result.modifiers |= kHotAlt;
    if (combination.shift) result.modifiers |= kHotShift;
    if (combination.win) result.modifiers |= kHotWin;
    return result;
}

HotKeyOf HotKeyOfCombination(std::string_view text) { return HotKeyOfCombination(ParseCombination(text)); }

unsigned SystemModifiers(std::uint8_t modifiers) {
    unsigned flags = 0;
    if (modifiers & kHotShift) flags |= platform::kModShift;
    if (modifiers & kHotCtrl) flags |= platform::kModControl;
    if (modifiers & kHotAlt) flags |= platform::kModAlt;
    if (modifiers & kHotWin) flags |= platform::kModWin;
    return flags;
}

TSysHotKey::TSysHotKey(platform::Hotkeys& hotkeys) : hotkeys_(hotkeys) {}

// The window is reset here, not left to the members' destruction: it is declared before records_
// and active_, so it would outlive them and WMDestroy would work on dead members.
TSysHotKey::~TSysHotKey() {
    ClearHotKeys();
    window_.reset();  // WM_DESTROY switches Active off; the list is empty by then
}

void TSysHotKey::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active_)
        RegisterAll();
    else
        UnregisterAll();
}

HotKeyRecord TSysHotKey::AddHotKey(std::uint8_t key, std::uint8_t modifiers) {
    records_.push_back({modifiers, key, false});
    if (active_) RegisterOne(records_.size() - 1);
    return records_.back();
}

void TSysHotKey::DeleteHotKey(int position) {
    if (position < 0 || position >= HotKeyCount()) return;
    // Ids are positions, so they are released under the old numbers first. With three records,
    // deleting 1 turns record 2 into 1; after the erase nothing would release id 2.
    if (active_) UnregisterAll();
    records_.erase(records_.begin() + position);
    if (active_) RegisterAll();
}

void TSysHotKey::ClearHotKeys() {
    if (active_) UnregisterAll();
    records_.clear();
}

void TSysHotKey::Loaded() {
    if (active_) RegisterAll();
}

platform::HotkeyWindow* TSysHotKey::Window() {
    if (!window_) {
        window_ = hotkeys_.CreateHotkeyWindow({
            .onHotKey = [this](std::uintptr_t wParam) { WMHotKey(wParam); },
            .onDestroy = [this] { WMDestroy(); },
        });
    }
    return window_.get();
}

void TSysHotKey::RegisterOne(std::size_t position) {
    HotKeyRecord& record = records_[position];
    // Key can hold up to 255 but the table ends at 101, hence the range test.
    const std::uint8_t code = record.Key < kHotKeyTable.size() ? kHotKeyTable[record.Key] : 0;
    // A definition without a key keeps its number but is not handed to the system.
    if (code == 0) {
        record.Registered = false;
        return;
    }
    platform::HotkeyWindow* window = Window();
    record.Registered =
        window && window->RegisterHotKey(static_cast<int>(position), SystemModifiers(record.Modifiers), code);
}

void TSysHotKey::UnregisterOne(std::size_t position) {
    HotKeyRecord& record = records_[position];
    if (!record.Registered) return;
    // While the window is being destroyed the system drops its hotkeys itself.
    if (window_) window_->UnregisterHotKey(static_cast<int>(position));
    record.Registered = false;
}

void TSysHotKey::RegisterAll() {
    for (std::size_t i = 0; i < records_.size(); ++i) RegisterOne(i);
}

void TSysHotKey::UnregisterAll() {
    for (std::size_t i = 0; i < records_.size(); ++i) UnregisterOne(i);
}

void TSysHotKey::WMHotKey(std::uintptr_t wParam) {
    if (OnHotKey) OnHotKey(*this, static_cast<int>(wParam & 0xFFFF));
}

void TSysHotKey::WMDestroy() { SetActive(false); }

}  // namespace hotkeys

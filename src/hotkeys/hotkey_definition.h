#pragma once
// A hotkey as the editor holds it, the fixed lists its texts come from, and the text form of
// a key combination.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hotkeys {

// One row of the editor's list: five texts.
struct HotkeyDefinition {
    std::string description;
    std::string action;       // an entry of kActionNames
    std::string parameter;    // command line, key sequence, an entry of kParamNames, or empty
    std::string combination;  // ComposeCombination's text, empty while no key is chosen
    std::string active;       // kOn or kOff
    bool operator==(const HotkeyDefinition&) const = default;
};

// The position in these lists is the index kept in the definitions file.
inline constexpr std::array<std::string_view, 5> kActionNames = {
    "Запустить программу", "Послать сообщение", "Выйти из Windows", "Показать", "Открать/Закрать CD-ROM"};
inline constexpr std::array<std::string_view, 3> kParamNames = {"Shutdown", "Log off", "Reboot"};

inline constexpr std::string_view kOn = "Да";
inline constexpr std::string_view kOff = "Нет";

struct KeyListEntry {
    std::string_view name;
    std::uint8_t code;  // virtual-key code
};

// The keys a combination can use, in the editor's order (not the codes' order).
inline constexpr std::size_t kKeyListSize = 95;
extern const std::array<KeyListEntry, kKeyListSize> kKeyList;

struct Combination {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool win = false;
    std::string key;
    bool operator==(const Combination&) const = default;
};

// Modifiers in the order Ctrl, Alt, Shift, Win, then the key, joined by "+".
std::string ComposeCombination(bool ctrl, bool alt, bool shift, bool win, std::string_view key);
std::string ComposeCombination(const Combination& combination);
Combination ParseCombination(std::string_view text);

// Position in kKeyList; -1 for the empty name or one not in the list.
int KeyIndexOf(std::string_view name);
// The reverse; the empty name for -1 or any other index outside the list.
std::string KeyNameOf(int index);
// The name's virtual-key code; 0 for a name not in the list.
std::uint8_t KeyCodeOf(std::string_view name);

// Positions in the lists above; -1 when the text is not there.
int ActionIndexOf(std::string_view name);
int ParamIndexOf(std::string_view name);

}  // namespace hotkeys

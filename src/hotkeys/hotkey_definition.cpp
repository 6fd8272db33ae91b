/*
 * Holds the key table and converts a combination between flags with a key name and a text such as
 * "Ctrl+Shift+F5". Composing and parsing share kModifierNames, so what one writes the other can
 * read back. The lookups turn names into positions or codes and positions into names; they keep no
 * state and answer a miss with -1, 0 or an empty name instead of failing.
 */
#include "hotkey_definition.h"

#include <algorithm>

namespace hotkeys {

// The position of an entry is the key index written to the definitions file and the item index in
// the editor's key box, so moving an entry changes what saved files mean. "A" stands at 28, for
// example. A longer list needs kKeyListSize raised with it.
const std::array<KeyListEntry, kKeyListSize> kKeyList = {{
    {"Backspace", 0x08}, {"Tab", 0x09}, {"Return", 0x0D}, {"Pause", 0x13}, {"Capslock", 0x14},
    {"Escape", 0x1B}, {"Space", 0x20}, {"PgUp", 0x21}, {"PgDn", 0x22}, {"Home", 0x24}, {"End", 0x23},
    {"Left Arrow", 0x25}, {"Up Arrow", 0x26}, {"Right Arrow", 0x27}, {"Down Arrow", 0x28},
    {"PrintScreen", 0x2C}, {"Insert", 0x2D}, {"Delete", 0x2E}, {"0", 0x30}, {"1", 0x31}, {"2", 0x32},
    {"3", 0x33}, {"4", 0x34}, {"5", 0x35}, {"6", 0x36}, {"7", 0x37}, {"8", 0x38}, {"9", 0x39}, {"A", 0x41},
    {"B", 0x42}, {"C", 0x43}, {"D", 0x44}, {"E", 0x45}, {"F", 0x46}, {"G", 0x47}, {"H", 0x48}, {"I", 0x49},
    {"J", 0x4A}, {"K", 0x4B}, {"L", 0x4C}, {"M", 0x4D}, {"N", 0x4E}, {"O", 0x4F}, {"P", 0x50}, {"Q", 0x51},
    {"R", 0x52}, {"S", 0x53}, {"T", 0x54}, {"U", 0x55}, {"V", 0x56}, {"W", 0x57}, {"X", 0x58}, {"Y", 0x59},
    {"Z", 0x5A}, {"Num 0", 0x60}, {"Num 1", 0x61}, {"Num 2", 0x62}, {"Num 3", 0x63}, {"Num 4", 0x64},
    {"Num 5", 0x65}, {"Num 6", 0x66}, {"Num 7", 0x67}, {"Num 8", 0x68}, {"Num 9", 0x69}, {"Num *", 0x6A},
    {"Num +", 0x6B}, {"Num -", 0x6D}, {"Num .", 0x6E}, {"Num /", 0x6F}, {"F1", 0x70}, {"F2", 0x71},
    {"F3", 0x72}, {"F4", 0x73}, {"F5", 0x74}, {"F6", 0x75}, {"F7", 0x76}, {"F8", 0x77}, {"F9", 0x78},
    {"F10", 0x79}, {"F11", 0x7A}, {"F12", 0x7B}, {"F13", 0x7C}, {"F14", 0x7D}, {"F15", 0x7E}, {"F16", 0x7F},
    {"F17", 0x80}, {"F18", 0x81}, {"F19", 0x82}, {"F20", 0x83}, {"F21", 0x84}, {"F22", 0x85}, {"F23", 0x86},
    {"F24", 0x87}, {"Numlock", 0x90}, {"Scrolllock", 0x91},
}};

namespace {

// ParseCombination picks these by position, 0 for ctrl up to 3 for win, and ComposeCombination
// pairs them with its flags in the same order.
constexpr std::array<std::string_view, 4> kModifierNames = {"Ctrl", "Alt", "Shift", "Win"};

template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& list, std::string_view name) {
    const auto found = std::find(list.begin(), list.end(), name);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

std::string ComposeCombination(bool ctrl, bool alt, bool shift, bool win, std::string_view key) {
    std::string text;
    const std::array<bool, 4> on = {ctrl, alt, shift, win};
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (!on[i]) continue;
        if (!text.empty()) text += '+';
        text += kModifierNames[i];
    }
    if (!text.empty()) text += '+';
    text += key;
    return text;
}

std::string ComposeCombination(const Combination& combination) {
    return ComposeCombination(combination.ctrl, combination.alt, combination.shift, combination.win,
                              combination.key);
}

Combination ParseCombination(std::string_view text) {
    Combination result;
    result.ctrl = text.find(kModifierNames[0]) != std::string_view::npos;
    result.alt = text.find(kModifierNames[1]) != std::string_view::npos;
    result.shift = text.find(kModifierNames[2]) != std::string_view::npos;
    result.win = text.find(kModifierNames[3]) != std::string_view::npos;
    // Only the leading "Name+" parts are modifiers: "Ctrl+Num +" leaves the key "Num +".
    for (bool stripped = true; stripped;) {
        // Passes repeat until one strips nothing, so the order of the modifiers does not matter:
        // "Win+Ctrl+A" loses "Win+" in the first pass and "Ctrl+" in the second.
        stripped = false;
        for (std::string_view name : kModifierNames) {
            // The size test comes first, because a text equal to a bare name has no character at
            // name.size().
            if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '+') {
                text.remove_prefix(name.size() + 1);
                stripped = true;
            }
        }
    }
    result.key = text;
    return result;
}

int KeyIndexOf(std::string_view name) {
    if (name.empty()) return -1;
    const auto found =
        std::find_if(kKeyList.begin(), kKeyList.end(), [&](const KeyListEntry& entry) { return entry.name == name; });
    return found == kKeyList.end() ? -1 : static_cast<int>(found - kKeyList.begin());
}

std::string KeyNameOf(int index) {
    if (index < 0 || index >= static_cast<int>(kKeyList.size())) return {};
    return std::string(kKeyList[static_cast<std::size_t>(index)].name);
}

std::uint8_t KeyCodeOf(std::string_view name) {
    // 0 can stand for an unknown name because no entry in kKeyList has that code.
    const int index = KeyIndexOf(name);
    return index < 0 ? 0 : kKeyList[static_cast<std::size_t>(index)].code;
}

int ActionIndexOf(std::string_view name) { return IndexIn(kActionNames, name); }
// The match is exact, case included, and gives the number the file stores, such as 2 for "Reboot".
int ParamIndexOf(std::string_view name) { return IndexIn(kParamNames, name); }

}  // namespace hotkeys

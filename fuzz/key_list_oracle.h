#pragma once
// The hotkey editor's 95 keys with their virtual-key codes and the combination text's rules,
// written out from the documented key list apart from the program's own table and parser.
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct DocumentedKey {
    std::string name;
    unsigned code;
};

// In the editor's order, the position being the index kept in the definitions file.
inline const std::vector<DocumentedKey>& DocumentedKeys() {
    static const std::vector<DocumentedKey> keys = [] {
        std::vector<DocumentedKey> k = {
            {"Backspace", 0x08}, {"Tab", 0x09}, {"Return", 0x0D}, {"Pause", 0x13}, {"Capslock", 0x14},
            {"Escape", 0x1B}, {"Space", 0x20}, {"PgUp", 0x21}, {"PgDn", 0x22}, {"Home", 0x24}, {"End", 0x23},
            {"Left Arrow", 0x25}, {"Up Arrow", 0x26}, {"Right Arrow", 0x27}, {"Down Arrow", 0x28},
            {"PrintScreen", 0x2C}, {"Insert", 0x2D}, {"Delete", 0x2E}};
        for (unsigned d = 0; d <= 9; ++d) k.push_back({std::string(1, static_cast<char>('0' + d)), 0x30 + d});
        for (unsigned l = 0; l < 26; ++l) k.push_back({std::string(1, static_cast<char>('A' + l)), 0x41 + l});
        for (unsigned d = 0; d <= 9; ++d) k.push_back({"Num " + std::to_string(d), 0x60 + d});
        k.insert(k.end(), {{"Num *", 0x6A}, {"Num +", 0x6B}, {"Num -", 0x6D}, {"Num .", 0x6E}, {"Num /", 0x6F}});
        for (unsigned f = 1; f <= 24; ++f) k.push_back({"F" + std::to_string(f), 0x6F + f});
        k.insert(k.end(), {{"Numlock", 0x90}, {"Scrolllock", 0x91}});
        return k;
    }();
    return keys;
}

// -1 for the empty name and any name not in the list.
inline int DocumentedKeyIndex(std::string_view name) {
    const auto& keys = DocumentedKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (keys[i].name == name) return static_cast<int>(i);
    return -1;
}

struct DocumentedCombination {
    bool ctrl = false, alt = false, shift = false, win = false;
    std::string key;
};

// A modifier is on when its name occurs anywhere; the key is what is left once the leading
// "Name+" parts are gone.
inline DocumentedCombination ReadCombination(std::string_view text) {
    static constexpr std::string_view kNames[] = {"Ctrl", "Alt", "Shift", "Win"};
    DocumentedCombination c;
    c.ctrl = text.find("Ctrl") != std::string_view::npos;
    c.alt = text.find("Alt") != std::string_view::npos;
    c.shift = text.find("Shift") != std::string_view::npos;
    c.win = text.find("Win") != std::string_view::npos;
    std::string_view rest = text;
    for (bool more = true; more;) {
        more = false;
        for (const std::string_view name : kNames) {
            if (rest.size() > name.size() && rest.substr(0, name.size()) == name && rest[name.size()] == '+') {
                rest.remove_prefix(name.size() + 1);
                more = true;
            }
        }
    }
    c.key = std::string(rest);
    return c;
}

// The modifiers that are on, in the order Ctrl, Alt, Shift, Win, then the key, joined by "+".
inline std::string WriteCombination(bool ctrl, bool alt, bool shift, bool win, std::string_view key) {
    std::string text;
    const auto add = [&](std::string_view part) {
        if (!text.empty()) text += '+';
        text += part;
    };
    if (ctrl) add("Ctrl");
    if (alt) add("Alt");
    if (shift) add("Shift");
    if (win) add("Win");
    add(key);
    return text;
}

// RegisterHotKey's modifier flags for the four modifiers.
inline unsigned SystemFlags(bool ctrl, bool alt, bool shift, bool win) {
    return (alt ? 1u : 0u) | (ctrl ? 2u : 0u) | (shift ? 4u : 0u) | (win ? 8u : 0u);
}

}  // namespace fuzz

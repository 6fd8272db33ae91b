#pragma once
// A small reference reader of the key-sequence notation, written from its rules apart from the
// program's parser: its own token table, the pending modifiers, Ctrl leaving Shift pending, the
// system-key messages, and the two token messages. Where the rules leave a choice open, it reads
// as the program chose: a group the text ends inside has "No closing brace", a character the
// layout has no key for (VkKeyScan answers -1) is typed as Unicode input (VK_PACKET events of its
// UTF-16 units, as the system's input methods send them), and a byte that is no UTF-8 (or the
// replacement character itself) is an "Invalid token".
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keyboard.h"
#include "utf8.h"

namespace fuzz {

// VK_PACKET: the key code that carries a UTF-16 unit in its scan-code field.
inline constexpr unsigned kReferenceVkPacket = 0xE7;

struct ReferenceParse {
    std::vector<platform::EventMsg> events;
    std::string error;  // "No closing brace", "Invalid token" or empty
};

inline ReferenceParse ReadKeySequence(std::string_view text, platform::Keyboard& layout) {
    static const std::pair<const char*, unsigned> kTokens[] = {
        {"BACKSPACE", 0x08}, {"BKSP", 0x08}, {"BS", 0x08}, {"CAPS", 0x14}, {"CAPSLOCK", 0x14}, {"CLEAR", 0x0C},
        {"DEL", 0x2E}, {"DELETE", 0x2E}, {"DOWN", 0x28}, {"END", 0x23}, {"ENTER", 0x0D}, {"ESC", 0x1B},
        {"ESCAPE", 0x1B}, {"HOME", 0x24}, {"INS", 0x2D}, {"INSERT", 0x2D}, {"LEFT", 0x25}, {"NUM", 0x90},
        {"NUMLOCK", 0x90}, {"PAGEDOWN", 0x22}, {"PGDN", 0x22}, {"PAGEUP", 0x21}, {"PGUP", 0x21},
        {"RIGHT", 0x27}, {"SCROLL", 0x91}, {"SCROLLLOCK", 0x91}, {"TAB", 0x09}, {"UP", 0x26}};
    constexpr unsigned kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;

    ReferenceParse out;
    bool ctrl = false, alt = false, shift = false;
    const auto event = [&](unsigned code, bool down) {
        const bool system = code == kAlt || (alt && !ctrl && code >= 'A' && code <= 'Z');
        platform::EventMsg e;
        e.message = system ? (down ? 0x104u : 0x105u) : (down ? 0x100u : 0x101u);
        e.paramL = code;
        e.paramH = layout.MapVirtualKeyA(code, 0);
        e.time = layout.GetTickCount();
        out.events.push_back(e);
    };
    const auto unit = [&](char16_t u, bool down) {
        platform::EventMsg e;
        e.message = down ? 0x100u : 0x101u;
        e.paramL = kReferenceVkPacket;
        e.paramH = u;
        e.time = layout.GetTickCount();
        out.events.push_back(e);
    };
    // A key's events, or with `units` the Unicode input of those UTF-16 units, inside the
    // pending modifiers.
    const auto press = [&](unsigned code, std::u16string units = {}) {
        const bool withShift = shift && !ctrl;  // Ctrl leaves Shift pending for the next key
        if (alt) event(kAlt, true);
        if (ctrl) event(kCtrl, true);
        if (withShift) event(kShift, true);
        if (units.empty()) {
            event(code, true);
            event(code, false);
        }
        for (const char16_t u : units) {
            unit(u, true);
            unit(u, false);
        }
        if (withShift) {
            event(kShift, false);
            shift = false;
        }
        if (ctrl) {
            event(kCtrl, false);
            ctrl = false;
        }
        if (alt) {
            event(kAlt, false);
            alt = false;
        }
    };
    // Typing asks the layout; the high byte's bits add Shift (1), Ctrl (2) and Alt (4).
    const auto type = [&](char32_t c) {
        if (c == U'\uFFFD') return false;
        const std::int16_t scan = layout.VkKeyScan(c);
        if (scan == -1) {
            std::u16string units;
            if (c > 0xFFFF) {
                units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
                units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                units += static_cast<char16_t>(c);
            }
            press(0, units);
            return true;
        }
        const unsigned state = (static_cast<std::uint16_t>(scan) >> 8) & 0xFF;
        shift = shift || (state & 1);
        ctrl = ctrl || (state & 2);
        alt = alt || (state & 4);
        press(static_cast<std::uint16_t>(scan) & 0xFF);
        return true;
    };
    const auto fail = [&](const char* message) {
        out.events.clear();
        out.error = message;
        return out;
    };

    // Characters, a malformed byte counting as one (U+FFFD, which no layout types).
    std::vector<char32_t> chars;
    for (const auto& c : StrictDecode(text)) chars.push_back(c.value_or(U'\uFFFD'));
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == U'^') ctrl = true;
        else if (c == U'%') alt = true;
        else if (c == U'+') shift = true;
        else if (c == U'~') press(0x0D);
        else if (c != U'{') {
            if (!type(c)) return fail("Invalid token");
        } else {
            std::u32string name;
            std::size_t j = i + 1;
            for (;; ++j) {
                if (j >= chars.size()) return fail("No closing brace");
                if (chars[j] == U'}') break;
                name += chars[j];
                if (name.size() >= 12 && (j + 1 >= chars.size() || chars[j + 1] != U'}'))
                    return fail("No closing brace");
            }
            i = j;
            if (name == U"{") {
                if (!type(U'{')) return fail("Invalid token");
                continue;
            }
            std::string upper;
            for (const char32_t n : name) {
                if (n >= 0x80) upper += '\x7F';  // matches no token
                else upper += static_cast<char>(n >= 'a' && n <= 'z' ? n - 'a' + 'A' : n);
            }
            unsigned code = 0;
            for (const auto& [token, tokenCode] : kTokens)
                if (upper == token) code = tokenCode;
            for (int f = 1; f <= 12 && code == 0; ++f)
                if (upper == "F" + std::to_string(f)) code = 0x6F + static_cast<unsigned>(f);
            if (code == 0) return fail("Invalid token");
            press(code);
        }
    }
    return out;
}

}  // namespace fuzz

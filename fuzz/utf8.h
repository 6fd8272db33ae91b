#pragma once
// UTF-8 written out from its rules for the targets' oracles, apart from the codec under test.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The strict UTF-8 rules: shortest form only, no surrogates, nothing above U+10FFFF. A byte
// that starts no well-formed sequence is malformed (nothing) and decoding goes on after it.
inline std::vector<std::optional<char32_t>> StrictDecode(std::string_view text) {
    std::vector<std::optional<char32_t>> out;
    const auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint8_t lead = at(pos);
        if (lead < 0x80) {
            out.emplace_back(lead);
            ++pos;
            continue;
        }
        const int length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
        char32_t c = lead & (0x7F >> length);
        bool ok = length > 0 && pos + static_cast<std::size_t>(length) <= text.size();
        for (int i = 1; ok && i < length; ++i) {
            const std::uint8_t next = at(pos + static_cast<std::size_t>(i));
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        const char32_t shortest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (ok && (c < shortest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        if (!ok) {
            out.emplace_back(std::nullopt);
            ++pos;
            continue;
        }
        out.emplace_back(c);
        pos += static_cast<std::size_t>(length);
    }
    return out;
}

inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Well-formed UTF-8 of any characters, one a byte: ASCII as it is, the other bytes spread over
// Latin-1, Cyrillic, CJK and beyond the basic plane, so texts of every UTF-8 length come out.
inline std::string AnyText(std::string_view bytes) {
    std::string out;
    for (const char byte : bytes) {
        const auto b = static_cast<std::uint8_t>(byte);
        if (b < 0x80) out += byte;
        else if (b < 0xA0) AppendUtf8(out, 0x00E0 + (b - 0x80));   // "à".."ÿ", "é" among them
        else if (b < 0xE0) AppendUtf8(out, 0x0400 + (b - 0xA0));   // Cyrillic
        else if (b < 0xF0) AppendUtf8(out, 0x65E5 + (b - 0xE0));   // CJK
        else AppendUtf8(out, 0x1F600 + (b - 0xF0));                // beyond the basic plane
    }
    return out;
}

}  // namespace fuzz

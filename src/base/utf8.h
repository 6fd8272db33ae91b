#pragma once
// Stepping through UTF-8 text by characters. The texts are the program's own (well-formed);
// the validating conversions are in shared/text_codec.h.
#include <cstddef>
#include <string_view>

namespace base {

inline bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The position after the character that starts at `pos`.
inline std::size_t NextCharacter(std::string_view text, std::size_t pos) {
    ++pos;
    while (pos < text.size() && IsContinuationByte(text[pos])) ++pos;
    return pos;
}

inline std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

// The first `count` characters.
inline std::string_view LeadingCharacters(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; pos < text.size() && taken < count; ++taken) pos = NextCharacter(text, pos);
    return text.substr(0, pos);
}

// The length as the system counts it: UTF-16 units, two for a character beyond the basic plane.
inline std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (const char c : text) {
        if (!IsContinuationByte(c)) ++units;
        if (static_cast<unsigned char>(c) >= 0xF0) ++units;
    }
    return units;
}

}  // namespace base

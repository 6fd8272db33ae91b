#pragma once
// The Windows-1251 code page as the system converts it, from a table generated apart from the
// program (cp1251_table.inc), for the targets' oracles.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "utf8.h"

namespace fuzz {

inline constexpr std::array<char32_t, 128> kCp1251HighHalf = {
#include "cp1251_table.inc"
};

inline char32_t CharOfCp1251(std::uint8_t byte) { return byte < 0x80 ? char32_t{byte} : kCp1251HighHalf[byte - 0x80]; }

// The byte of a character, or nothing when the code page lacks it.
inline std::optional<char> Cp1251ByteOf(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    for (std::size_t i = 0; i < kCp1251HighHalf.size(); ++i)
        if (kCp1251HighHalf[i] == c) return static_cast<char>(0x80 + i);
    return std::nullopt;
}

inline std::string FromCp1251(std::string_view bytes) {
    std::string out;
    for (const char b : bytes) AppendUtf8(out, CharOfCp1251(static_cast<std::uint8_t>(b)));
    return out;
}

}  // namespace fuzz

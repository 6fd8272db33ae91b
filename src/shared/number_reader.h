#pragma once
// Numbers kept as text in the settings store.
#include <cstdint>
#include <optional>
#include <string_view>

namespace shared {

// The number rules of the store: leading spaces, then an optional sign and decimal digits,
// or "$" and hexadecimal digits (a leading "0x"/"0X" of a text longer than two characters
// counts as "$"); nothing after the digits; the 32-bit signed range.
std::optional<std::int32_t> ParseNumber(std::string_view text);

}  // namespace shared

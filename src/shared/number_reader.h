#pragma once
// Numbers kept as text in the settings store.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/exception.h"

namespace shared {

// The number rules of the store: leading spaces, then an optional sign and decimal digits,
// or "$" and hexadecimal digits (a leading "0x"/"0X" of a text longer than two characters
// counts as "$"); nothing after the digits; the 32-bit signed range.
std::optional<std::int32_t> ParseNumber(std::string_view text);

// A text that is not a whole number where one is needed.
class EConvertError : public base::Exception {
public:
    using base::Exception::Exception;
};

// What a window makes of a number typed into an edit: the same rules without the "0x" form;
// anything else raises EConvertError "'<text>' is not a valid integer value".
std::int32_t StrToInt(const std::string& text);

}  // namespace shared

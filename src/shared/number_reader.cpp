/*
 * Turns stored or typed text into a 32-bit signed number, refusing it at the first character that
 * does not fit. ParseNumber reports a refusal as an empty result, so its caller picks the
 * fallback. StrToInt runs the same parser but turns a refusal into an exception.
 */
#include "number_reader.h"

#include <limits>
#include <string>

namespace shared {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::string buffer(text);
    // Done before spaces are skipped, so "0x1F" becomes "$1F" and gives 31, while " 0x1F" takes
    // the decimal path and fails at the "x".
    if (buffer.size() > 2 && buffer[0] == '0' && (buffer[1] == 'x' || buffer[1] == 'X')) buffer.replace(0, 2, "$");

    std::size_t pos = buffer.find_first_not_of(' ');
    if (pos == std::string::npos) return std::nullopt;

    if (buffer[pos] == '$') {
        ++pos;
        if (pos == buffer.size()) return std::nullopt;
        std::uint64_t value = 0;
        for (; pos < buffer.size(); ++pos) {
            const int digit = HexDigit(buffer[pos]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(digit);
            // Tested after each digit, so the 64-bit value cannot overflow however long the text
            // is.
            if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        }
        // Hexadecimal is a 32-bit pattern: $FFFFFFFF is -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (buffer[pos] == '+' || buffer[pos] == '-') {
        negative = buffer[pos] == '-';
        ++pos;
    }
    if (pos == buffer.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; pos < buffer.size(); ++pos) {
        const char c = buffer[pos];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One above the maximum is let through because the sign is applied later: "-2147483648" is
        // valid, and the range test below refuses "2147483648".
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t StrToInt(const std::string& text) {
    const bool hexPrefix = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::optional<std::int32_t> value = hexPrefix ? std::nullopt : ParseNumber(text);
    if (!value) throw EConvertError("'" + text + "' is not a valid integer value");
    return *value;
}

}  // namespace shared

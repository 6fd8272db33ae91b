// The number reader against an oracle written from the store's rules, digit strings of any
// length included.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "property.h"
#include "shared/number_reader.h"

namespace {

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int HexValue(char c) { return IsDecimal(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// The rules: a text longer than two characters that starts "0x" or "0X" has those two replaced
// by "$"; then spaces, and either an optional sign and decimal digits or "$" and hexadecimal
// digits, and nothing after them. Decimal must fit 32 signed bits; hexadecimal is a 32-bit
// pattern, so it may have any number of leading zeros and at most eight digits after them.
std::optional<std::int32_t> Oracle(std::string text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = "$" + text.substr(2);
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    std::string_view rest = std::string_view(text).substr(pos);
    if (rest.starts_with('$')) {
        rest.remove_prefix(1);
        if (rest.empty()) return std::nullopt;
        for (const char c : rest)
            if (!IsHex(c)) return std::nullopt;
        while (rest.size() > 1 && rest.front() == '0') rest.remove_prefix(1);
        if (rest.size() > 8) return std::nullopt;
        std::uint32_t value = 0;
        for (const char c : rest) value = value * 16 + static_cast<std::uint32_t>(HexValue(c));
        return static_cast<std::int32_t>(value);
    }
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) return std::nullopt;
    for (const char c : rest)
        if (!IsDecimal(c)) return std::nullopt;
    while (rest.size() > 1 && rest.front() == '0') rest.remove_prefix(1);
    // Compared as digit strings: no arithmetic that could itself overflow.
    const std::string_view limit = negative ? "2147483648" : "2147483647";
    if (rest.size() > limit.size() || (rest.size() == limit.size() && rest > limit)) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : rest) value = value * 10 + (c - '0');
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> got = shared::ParseNumber(text);
    const std::optional<std::int32_t> want = Oracle(text);
    fuzz::Require(got == want, "the reader follows the rules",
                  "'" + fuzz::Escaped(text) + "' read " + (got ? std::to_string(*got) : "nothing") + ", the rules give " +
                      (want ? std::to_string(*want) : "nothing"));
    // Numbers are written as their decimal text and read back.
    if (got) fuzz::Require(shared::ParseNumber(std::to_string(*got)) == got, "a written number reads back");
    return 0;
}

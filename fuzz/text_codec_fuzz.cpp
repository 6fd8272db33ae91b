// The Windows-1251 codec at the stores' boundary: bytes to UTF-8 and back is the identity, and
// malformed UTF-8 never becomes a character it does not spell.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "property.h"
#include "shared/text_codec.h"
#include "utf8.h"

namespace {

using fuzz::StrictDecode;

// The Windows-1251 byte of a character, from the codec's own decoding direction.
std::optional<char> ByteOf(char32_t c, const std::u32string& table) {
    if (c < 0x80) return static_cast<char>(c);
    const std::size_t i = table.find(c);
    if (i == std::u32string::npos) return std::nullopt;
    return static_cast<char>(0x80 + i);
}

std::string WithoutQuestionMarks(std::string text) {
    std::erase(text, '?');
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Windows-1251 to UTF-8 and back is the identity, and the UTF-8 is well-formed.
    const std::string utf8 = shared::Cp1251ToUtf8(bytes);
    fuzz::Require(shared::Utf8ToCp1251(utf8) == bytes, "Windows-1251 to UTF-8 and back is the identity",
                  fuzz::Escaped(bytes));
    for (const auto& c : StrictDecode(utf8)) fuzz::Require(c.has_value(), "the codec writes well-formed UTF-8");

    // The high half's characters, as the codec decodes them.
    std::u32string table;
    for (int b = 0x80; b <= 0xFF; ++b) {
        const auto decoded = StrictDecode(shared::Cp1251ToUtf8(std::string(1, static_cast<char>(b))));
        fuzz::Require(decoded.size() == 1 && decoded[0], "each byte decodes to one character");
        table += *decoded[0];
    }

    // The input as UTF-8: the characters it spells come out in order; malformed parts and
    // characters Windows-1251 lacks give "?" and nothing else.
    std::string spelled;
    bool wellFormed = true;
    std::string exact;
    for (const auto& c : StrictDecode(bytes)) {
        wellFormed = wellFormed && c.has_value();
        const std::optional<char> b = c ? ByteOf(*c, table) : std::nullopt;
        exact += b.value_or('?');
        if (b) spelled += *b;
    }
    const std::string converted = shared::Utf8ToCp1251(bytes);
    fuzz::Require(WithoutQuestionMarks(converted) == WithoutQuestionMarks(spelled),
                  "malformed UTF-8 never becomes a character it does not spell",
                  fuzz::Escaped(bytes) + " gave " + fuzz::Escaped(converted));
    if (wellFormed) fuzz::Require(converted == exact, "well-formed UTF-8 converts character by character");
    return 0;
}

// The Windows-1251 codec at the stores' boundary: bytes to UTF-8 and back is the identity, and
// malformed UTF-8 never becomes a character it does not spell.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "property.h"
#include "shared/text_codec.h"

namespace {

// The strict UTF-8 rules: shortest form only, no surrogates, nothing above U+10FFFF. A byte
// that starts no well-formed sequence is malformed (nothing) and decoding goes on after it.
std::vector<std::optional<char32_t>> StrictDecode(std::string_view text) {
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

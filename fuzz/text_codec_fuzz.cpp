// The Windows-1251 codec at the stores' boundary, against the code page as the system converts
// it (a table generated apart from the program, cp1251_table.inc): each byte becomes its
// character, each character Windows-1251 holds its byte, anything else (malformed UTF-8
// included) "?", and whether a text fits agrees with that.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cp1251_oracle.h"
#include "property.h"
#include "shared/text_codec.h"
#include "utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Windows-1251 bytes to UTF-8: the table's characters, in order; and back again.
    const std::string expected = fuzz::FromCp1251(bytes);
    const std::string utf8 = shared::Cp1251ToUtf8(bytes);
    fuzz::Require(utf8 == expected, "each byte becomes the character the system gives it",
                  fuzz::Escaped(bytes) + " gave " + fuzz::Escaped(utf8));
    fuzz::Require(shared::Utf8ToCp1251(utf8) == bytes, "Windows-1251 to UTF-8 and back is the identity",
                  fuzz::Escaped(bytes));
    fuzz::Require(shared::FitsCp1251(utf8), "every Windows-1251 text fits");

    // The input as UTF-8 (well-formed or not, and as characters of every length): each character
    // the code page holds becomes its byte, everything else "?".
    for (const std::string& text : {std::string(bytes), fuzz::AnyText(bytes)}) {
        std::string exact;
        bool fits = true;
        for (const auto& c : fuzz::StrictDecode(text)) {
            const std::optional<char> b = c ? fuzz::Cp1251ByteOf(*c) : std::nullopt;
            fits = fits && b.has_value();
            exact += b.value_or('?');
        }
        const std::string converted = shared::Utf8ToCp1251(text);
        fuzz::Require(converted == exact, "UTF-8 converts character by character, \"?\" where the code page has none",
                      fuzz::Escaped(text) + " gave " + fuzz::Escaped(converted));
        fuzz::Require(shared::FitsCp1251(text) == fits, "a text fits exactly when every character has a byte",
                      fuzz::Escaped(text));
    }
    return 0;
}

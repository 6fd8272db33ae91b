#pragma once
// The fuzz targets' one assertion: a property that does not hold is a finding, so the run stops
// with the reason and libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline void Require(bool holds, std::string_view property, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "\nproperty broken: %.*s\n", static_cast<int>(property.size()), property.data());
    if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
    std::abort();
}

// Bytes as \xNN escapes, for the messages.
inline std::string Escaped(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out += c;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

}  // namespace fuzz

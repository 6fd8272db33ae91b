/*
 * Appending calls add to one string and return the same object, so the order of chained calls is
 * the order of the bytes, and nothing checks that the result is complete.
 */
#pragma once
// Builds definitions-file bytes value by value, for files the program would never write.
#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

class DefinitionBytes {
public:
    DefinitionBytes& Raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    DefinitionBytes& Byte(std::uint8_t value) {
        bytes_ += static_cast<char>(value);
        return *this;
    }
    // A short string of ANSI bytes.
    DefinitionBytes& Str(std::string_view ansi) {
        // The length takes one byte, so the text may have at most 255 bytes; "ab" becomes 06 02 61
        // 62.
        Byte(0x06).Byte(static_cast<std::uint8_t>(ansi.size()));
        return Raw(ansi);
    }
    DefinitionBytes& Int8(std::int8_t value) { return Byte(0x02).Byte(static_cast<std::uint8_t>(value)); }
    DefinitionBytes& Int32(std::int32_t value) {
        Byte(0x04);
        // Low byte first: 258 becomes 04 02 01 00 00.
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    DefinitionBytes& Flags(bool ctrl, bool alt, bool shift, bool win) {
        // One byte per key in this fixed order: Ctrl and Win alone give 09 08 08 09.
        for (bool on : {ctrl, alt, shift, win}) Byte(on ? 0x09 : 0x08);
        return *this;
    }
    DefinitionBytes& Header() { return Str("Hotkey definitions, version 1.0").Byte(0x01); }
    DefinitionBytes& End() { return Byte(0x00); }
    const std::string& Get() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace testing_support

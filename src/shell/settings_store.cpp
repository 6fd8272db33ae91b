/*
 * Keeps settings as text values under one registry key of the current user. Names and texts are
 * UTF-8 for callers and code page 1251 in the registry, converted on the way in and out. Numbers
 * are written as decimal text and read back through ParseNumber. A missing value gives the
 * caller's default, while a failed data read or a value of a non-text type throws.
 */
#include "settings_store.h"

#include <limits>

#include "platform/text_codec.h"

namespace shell {

namespace {

std::string Quoted(const char* prefix, std::string_view name) {
    return std::string(prefix) + "'" + platform::Cp1251ToUtf8(name) + "'";
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> ParseNumber(std::string_view text) {
    std::string buffer(text);
    // The prefix counts only at the very start and with something after it: "0x1F" becomes "$1F"
    // and gives 31, while " 0x1F" stops at the x and gives nothing.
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
            // Checked after each digit, so the 64-bit value cannot wrap however long the text is.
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
        // One above the maximum passes here because the sign is not applied yet: 2147483648 is
        // valid only as "-2147483648". The range check below rejects it without the minus.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

SettingsStore::SettingsStore(platform::Registry& registry, std::string_view keyPath) : registry_(registry) {
    platform::RegKey key;
    // On failure key_ stays empty: reads then give defaults, and writes throw.
    if (registry_.CreateKey(platform::RegistryRoot::CurrentUser, keyPath, key) == platform::kErrorSuccess)
        key_ = std::move(key);
}

std::optional<std::string> SettingsStore::ReadBytes(std::string_view name) {
    if (!key_) return std::nullopt;
    platform::RegKey key;
    if (registry_.OpenKey(key_, "", key) != platform::kErrorSuccess) return std::nullopt;

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (registry_.QueryValueInfo(key, name, type, size) != platform::kErrorSuccess) return std::nullopt;
    // An empty value is not a missing one: ReadText returns "" instead of its default, but
    // ReadNumber still falls back because "" does not parse. This returns before the type check,
    // so an empty value of another type does not throw.
    if (size == 0) return std::string();

    std::string data;
    if (registry_.QueryValue(key, name, type, data, size) != platform::kErrorSuccess)
        throw ERegistryException(Quoted("Failed to get data for ", name));
    if (type != platform::kRegSz && type != platform::kRegExpandSz)
        throw ERegistryException(Quoted("Invalid data type for ", name));
    // Cuts at the first NUL, which drops the terminator stored with the string and anything behind
    // it.
    if (const auto nul = data.find('\0'); nul != std::string::npos) data.resize(nul);
    return data;
}

std::string SettingsStore::ReadText(std::string_view name, const std::string& defaultValue) {
    const auto bytes = ReadBytes(platform::Utf8ToCp1251(name));
    return bytes ? platform::Cp1251ToUtf8(*bytes) : defaultValue;
}

std::int32_t SettingsStore::ReadNumber(std::string_view name, std::int32_t defaultValue) {
    const auto bytes = ReadBytes(platform::Utf8ToCp1251(name));
    if (!bytes) return defaultValue;
    return ParseNumber(*bytes).value_or(defaultValue);
}

void SettingsStore::WriteText(std::string_view name, const std::string& text) {
    // The key is named relative to itself, hence the empty name in the message.
    platform::RegKey created;
    if (!key_ || registry_.CreateKey(key_, "", created) != platform::kErrorSuccess)
        throw ERegistryException("Failed to create key ");
    created.Close();

    platform::RegKey key;
    if (registry_.OpenKey(key_, "", key) != platform::kErrorSuccess) return;
    const std::string ansiName = platform::Utf8ToCp1251(name);
    if (registry_.SetValue(key, ansiName, platform::kRegSz, platform::Utf8ToCp1251(text)) != platform::kErrorSuccess)
        throw ERegistryException(Quoted("Failed to set data for ", ansiName));
}

void SettingsStore::WriteNumber(std::string_view name, std::int32_t number) { WriteText(name, std::to_string(number)); }

}  // namespace shell

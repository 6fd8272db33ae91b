#pragma once
// The per-user settings: one registry key of flat text values, numbers kept as decimal
// text. Nothing is cached: each value is read when needed and written when it changes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry.h"
#include "base/exception.h"

namespace shared {

inline constexpr const char* kSettingsKey = "Software\\Dalvoren";

// Every value name the program reads or writes, as it writes them (drive letters in lower case).
std::vector<std::string> SettingNames();

class ERegistryException : public base::Exception {
public:
    using base::Exception::Exception;
};

class SettingsStore {
public:
    // Opens (creating when missing) the key below HKEY_CURRENT_USER and keeps it open.
    // Without a key, reads give their defaults and writes raise "Failed to create key".
    SettingsStore(platform::Registry& registry, std::string_view keyPath = kSettingsKey);

    bool IsOpen() const { return static_cast<bool>(key_); }

    std::string ReadText(std::string_view name, const std::string& defaultValue = {});
    std::int32_t ReadNumber(std::string_view name, std::int32_t defaultValue = 0);
    void WriteText(std::string_view name, const std::string& text);
    void WriteNumber(std::string_view name, std::int32_t number);

private:
    // The value's text, or nothing when the value (or the key) is not there.
    std::optional<std::string> ReadValue(std::string_view name);

    platform::Registry& registry_;
    platform::RegKey key_;
};

}  // namespace shared

#include "settings_store.h"

#include "number_reader.h"

namespace shared {

namespace {

std::string Quoted(const char* prefix, std::string_view name) {
    return std::string(prefix) + "'" + std::string(name) + "'";
}

}  // namespace

SettingsStore::SettingsStore(platform::Registry& registry, std::string_view keyPath) : registry_(registry) {
    platform::RegKey key;
    if (registry_.CreateKey(platform::RegistryRoot::CurrentUser, keyPath, key) == platform::kErrorSuccess)
        key_ = std::move(key);
}

std::optional<std::string> SettingsStore::ReadValue(std::string_view name) {
    if (!key_) return std::nullopt;
    platform::RegKey key;
    if (registry_.OpenKey(key_, "", key) != platform::kErrorSuccess) return std::nullopt;

    std::uint32_t type = 0;
    std::uint32_t size = 0;
    if (registry_.QueryValueInfo(key, name, type, size) != platform::kErrorSuccess) return std::nullopt;
    // A value that exists but is empty counts as found: ReadText returns the empty text, not the
    // default.
    if (size == 0) return std::string();

    std::string data;
    if (registry_.QueryValue(key, name, type, data, size) != platform::kErrorSuccess)
        throw ERegistryException(Quoted("Failed to get data for ", name));
    // A value of another type, such as a REG_DWORD, raises even in ReadNumber; the default does
    // not stand in for it.
    if (type != platform::kRegSz && type != platform::kRegExpandSz)
        throw ERegistryException(Quoted("Invalid data type for ", name));
    // Stored strings usually include their terminator. Left in, "12" plus a NUL would be refused
    // by ParseNumber and read as the default.
    if (const auto nul = data.find('\0'); nul != std::string::npos) data.resize(nul);
    return data;
}

std::string SettingsStore::ReadText(std::string_view name, const std::string& defaultValue) {
    return ReadValue(name).value_or(defaultValue);
}

std::int32_t SettingsStore::ReadNumber(std::string_view name, std::int32_t defaultValue) {
    const auto text = ReadValue(name);
    if (!text) return defaultValue;
    return ParseNumber(*text).value_or(defaultValue);
}

void SettingsStore::WriteText(std::string_view name, const std::string& text) {
    // The key is named relative to itself, hence the empty name in the message.
    platform::RegKey created;
    // key_ is tested first, so without an open key the registry is not called at all.
    if (!key_ || registry_.CreateKey(key_, "", created) != platform::kErrorSuccess)
        throw ERegistryException("Failed to create key ");
    created.Close();

    platform::RegKey key;
    if (registry_.OpenKey(key_, "", key) != platform::kErrorSuccess) return;
    if (registry_.SetValue(key, name, platform::kRegSz, text) != platform::kErrorSuccess)
        throw ERegistryException(Quoted("Failed to set data for ", name));
}

std::vector<std::string> SettingNames() {
    std::vector<std::string> names;
    for (int slot = 1; slot <= 12; ++slot) {
        const std::string n = std::to_string(slot);
        for (const std::string& name : {"SpeedBtn" + n, "SpeedBtn" + n + "Hint", "SpeedBtn" + n + "Type",
                                        "SpeedBtn" + n + "Bmp", "Picture" + n + "Name", "Icon" + n, "Dir" + n})
            names.push_back(name);
    }
    for (char drive = 'a'; drive <= 'z'; ++drive) names.emplace_back(1, drive);
    for (const char* name : {"TimeDisk", "DiskEn", "MinPhys", "MinVirt", "MemEn", "TimeMemory", "AlarmNotify"}) names.emplace_back(name);
    return names;
}

void SettingsStore::WriteNumber(std::string_view name, std::int32_t number) { WriteText(name, std::to_string(number)); }

}  // namespace shared

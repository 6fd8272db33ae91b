#pragma once
// The settings key kept in a text file instead of the registry, for a copy that keeps everything
// beside itself: one line "name=text" per value, the same names and the same number-as-text rules
// as the key. It offers the registry seam's contract for that one key, so the settings store works
// on it unchanged. Every read reads the file; every write rewrites it whole in one step.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/registry.h"

namespace shared {

inline constexpr const char* kSettingsFileName = "Dalvoren.settings";
inline constexpr std::string_view kSettingsFileHeader = "; Dalvoren settings";

struct SettingsValue {
    std::string name;
    std::uint32_t type = platform::kRegSz;
    std::string data;
    bool operator==(const SettingsValue&) const = default;
};

// The values in the file's order: sorted by name without regard to case, so the same values
// always give the same bytes.
using SettingsValues = std::vector<SettingsValue>;

// Text values as they stand, with "\" "\r" "\n" and NUL escaped as \\ \r \n \0; other types as
// "name:<type>=<hex bytes>". UTF-8, CRLF line ends.
std::string EncodeSettingsText(const SettingsValues& values);
// Lines that are no value (a comment, a damaged line) are passed over: a hand-edited file loses
// only what it broke. A name given twice keeps its last value.
SettingsValues DecodeSettingsText(std::string_view text);
// Whether every line of the text is the header, empty or a value.
bool SettingsTextIsWhole(std::string_view text);

class SettingsFile : public platform::Registry {
public:
    // `keyPath` is the key below HKEY_CURRENT_USER that this file stands for; it has no sub-keys.
    SettingsFile(platform::Files& files, std::string path, std::string_view keyPath);

    const std::string& Path() const { return path_; }
    // For a folder that cannot be written, said once to the user: from here on the values live
    // in memory for the rest of the run, starting from what the file holds, and writes succeed.
    void KeepInMemory();
    bool InMemory() const { return memory_.has_value(); }

    long CreateKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) override;
    long OpenKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) override;
    long OpenKeyToRead(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) override;
    long QueryValueInfo(platform::KeyRef key, std::string_view name, std::uint32_t& type, std::uint32_t& size) override;
    long QueryValue(platform::KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                    std::uint32_t size) override;
    long SetValue(platform::KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) override;
    long DeleteValue(platform::KeyRef key, std::string_view name) override;

protected:
    void CloseKey(std::uintptr_t handle) override;

private:
    // Stores the values: in the file, or in memory.
    bool Save(const SettingsValues& values);
    long Open(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key, bool writable);
    // Nothing when the file exists but cannot be read: then it must not be written over either.
    std::optional<SettingsValues> Load();
    // The values of the key a write goes to, or nothing with `error` saying why it may not.
    std::optional<SettingsValues> LoadForWrite(platform::KeyRef key, long& error);
    const SettingsValue* Find(const SettingsValues& values, std::string_view name) const;

    platform::Files& files_;
    std::string path_;
    std::string keyPath_;
    std::optional<SettingsValues> memory_;
    std::map<std::uintptr_t, bool> handles_;  // open handle → writable
    std::uintptr_t nextHandle_ = 0x5E770000;
};

}  // namespace shared

#pragma once
// The definitions file: a stream of tagged values beside the program (dalvoren.hkd). Texts
// are Windows-1251 on disk and UTF-8 in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hotkey_definition.h"
#include "platform/files.h"

namespace hotkeys {

inline constexpr std::string_view kDefinitionsHeader = "Hotkey definitions, version 1.0";

// The program's path with its extension replaced by ".hkd".
std::string DefinitionsFileName(std::string_view programFileName);

// The whole file's bytes for the rows, in row order.
std::string EncodeDefinitions(const std::vector<HotkeyDefinition>& rows);
// The rows up to the end of the list, or up to the first reading error; a record that fails
// half-way is dropped whole, so every row has all its texts.
std::vector<HotkeyDefinition> DecodeDefinitions(std::string_view bytes);
// Whether the editor reads the whole file, to its list's end, without an error.
bool DefinitionsAreWhole(std::string_view bytes);

// A record as registration reads it: action and parameter index taken as they stand.
struct DefinitionRecord {
    std::int32_t action = 0;
    std::string parameter;  // the text for actions 0 and 1, the index in decimal for action 2
    Combination combination;
    bool active = false;
    std::string description;  // for telling the user about it
    bool operator==(const DefinitionRecord&) const = default;
};
// The complete records up to the end of the list or the first reading error.
std::vector<DefinitionRecord> DecodeDefinitionRecords(std::string_view bytes);

// SaveDefinitions: writes the file from scratch; false when it could not be written, in which
// case the file on disk is left as it was.
bool SaveDefinitions(platform::Files& files, const std::string& path, const std::vector<HotkeyDefinition>& rows);
// LoadDefinitions: empty when the file cannot be opened.
std::optional<std::vector<HotkeyDefinition>> LoadDefinitions(platform::Files& files, const std::string& path);

}  // namespace hotkeys

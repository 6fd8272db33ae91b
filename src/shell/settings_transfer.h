#pragma once
// Export and import: one file that holds the settings values, the task file and the hotkey
// definitions file, so a user can keep a copy of everything and put it back. The file is text
// with byte counts and a check sum at its end, so a damaged or foreign file is known before
// anything is changed.
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/registry.h"
#include "shared/settings_file.h"

namespace shell {

inline constexpr std::string_view kTransferSignature = "Dalvoren settings export, version 1";
inline constexpr const char* kTransferExtension = "dvs";

struct TransferContents {
    shared::SettingsValues settings;  // the values of the settings key (or file)
    std::string tasks;                // the task file's bytes
    std::string hotkeys;              // the definitions file's bytes
    bool operator==(const TransferContents&) const = default;
};

std::string EncodeTransfer(const TransferContents& contents);
// Nothing when the bytes are not a whole export file: another signature, a count or check sum
// that does not fit, settings lines that are no values, a definitions file that does not read
// to its end.
std::optional<TransferContents> DecodeTransfer(std::string_view bytes);

// The three stores of this copy.
struct Stores {
    platform::Registry& registry;  // the settings key's registry: the real one, or the settings file
    platform::Files& files;
    std::string settingsPlace;  // the key's or the file's name, for a message
    std::string taskFile;
    std::string definitionsFile;
};

TransferContents CollectStores(const Stores& stores);

// Replaces all three stores with the contents. When one cannot be written, what was replaced
// already is put back and the path of the store that failed is returned.
std::optional<std::string> ReplaceStores(const Stores& stores, const TransferContents& contents);

}  // namespace shell

#include "settings_transfer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "hotkeys/definitions_file.h"
#include "shared/settings_store.h"

namespace shell {

namespace {

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string Hex8(std::uint32_t value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) out[static_cast<std::size_t>(i)] = kHex[value & 15];
    return out;
}

void AppendPart(std::string& out, std::string_view label, std::string_view bytes) {
    out += std::string(label) + " " + std::to_string(bytes.size()) + "\r\n";
    out += bytes;
    out += "\r\n";
}

// Reads "<label> <count>\r\n<count bytes>\r\n" from the front of `rest`.
std::optional<std::string_view> TakePart(std::string_view& rest, std::string_view label) {
    const std::string head = std::string(label) + " ";
    if (!rest.starts_with(head)) return std::nullopt;
    rest.remove_prefix(head.size());
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), count);
    if (error != std::errc{} || end == rest.data()) return std::nullopt;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (!rest.starts_with("\r\n")) return std::nullopt;
    rest.remove_prefix(2);
    if (rest.size() < count + 2 || rest.substr(count, 2) != "\r\n") return std::nullopt;
    const std::string_view bytes = rest.substr(0, count);
    rest.remove_prefix(count + 2);
    return bytes;
}

void WriteSettings(platform::Registry& registry, const shared::SettingsValues& values, bool& failed) {
    platform::RegKey key;
    if (registry.CreateKey(platform::RegistryRoot::CurrentUser, shared::kSettingsKey, key) != platform::kErrorSuccess) {
        failed = true;
        return;
    }
    for (const std::string& name : shared::SettingNames()) {
        const shared::SettingsValue* value = nullptr;
        for (const shared::SettingsValue& candidate : values) {
            if (candidate.name.size() == name.size() &&
                std::equal(name.begin(), name.end(), candidate.name.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                }))
                value = &candidate;
        }
        const long result = value ? registry.SetValue(key, name, value->type, value->data) : registry.DeleteValue(key, name);
        if (result != platform::kErrorSuccess && !(value == nullptr && result == platform::kErrorFileNotFound)) failed = true;
    }
}

}  // namespace

std::string EncodeTransfer(const TransferContents& contents) {
    std::string out(kTransferSignature);
    out += "\r\n";
    AppendPart(out, "settings", shared::EncodeSettingsText(contents.settings));
    AppendPart(out, "tasks", contents.tasks);
    AppendPart(out, "hotkeys", contents.hotkeys);
    out += "check " + Hex8(Crc32(out)) + "\r\n";
    return out;
}

std::optional<TransferContents> DecodeTransfer(std::string_view bytes) {
    std::string_view rest = bytes;
    const std::string signature = std::string(kTransferSignature) + "\r\n";
    if (!rest.starts_with(signature)) return std::nullopt;
    rest.remove_prefix(signature.size());
    const auto settings = TakePart(rest, "settings");
    const auto tasks = settings ? TakePart(rest, "tasks") : std::nullopt;
    const auto hotkeys = tasks ? TakePart(rest, "hotkeys") : std::nullopt;
    if (!hotkeys) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - rest.size());
    if (rest != "check " + Hex8(Crc32(body)) + "\r\n") return std::nullopt;
    if (!shared::SettingsTextIsWhole(*settings)) return std::nullopt;
    if (!hotkeys->empty() && !hotkeys::DefinitionsAreWhole(*hotkeys)) return std::nullopt;
    return TransferContents{shared::DecodeSettingsText(*settings), std::string(*tasks), std::string(*hotkeys)};
}

TransferContents CollectStores(const Stores& stores) {
    TransferContents contents;
    platform::RegKey key;
    if (stores.registry.OpenKeyToRead(platform::RegistryRoot::CurrentUser, shared::kSettingsKey, key) ==
        platform::kErrorSuccess) {
        for (const std::string& name : shared::SettingNames()) {
            std::uint32_t type = 0;
            std::uint32_t size = 0;
            std::string data;
            if (stores.registry.QueryValueInfo(key, name, type, size) != platform::kErrorSuccess) continue;
            if (size > 0 && stores.registry.QueryValue(key, name, type, data, size) != platform::kErrorSuccess) continue;
            contents.settings.push_back({name, type, std::move(data)});
        }
    }
    contents.tasks = stores.files.ReadWhole(stores.taskFile).value_or(std::string());
    contents.hotkeys = stores.files.ReadWhole(stores.definitionsFile).value_or(std::string());
    return contents;
}

std::optional<std::string> ReplaceStores(const Stores& stores, const TransferContents& contents) {
    const TransferContents before = CollectStores(stores);
    // Each file is replaced in one step, so only the stores written before the failing one need
    // putting back, from what was read first.
    bool failed = false;
    WriteSettings(stores.registry, contents.settings, failed);
    std::optional<std::string> failure;
    if (failed) {
        failure = stores.settingsPlace;
    } else if (!stores.files.ReplaceWhole(stores.taskFile, contents.tasks)) {
        failure = stores.taskFile;
    } else if (!stores.files.ReplaceWhole(stores.definitionsFile, contents.hotkeys)) {
        failure = stores.definitionsFile;
    }
    if (!failure) return std::nullopt;
    bool unused = false;
    WriteSettings(stores.registry, before.settings, unused);
    if (*failure == stores.definitionsFile) stores.files.ReplaceWhole(stores.taskFile, before.tasks);
    return failure;
}

}  // namespace shell

#include "settings_file.h"

#include <algorithm>
#include <cctype>

namespace shared {

namespace {

constexpr long kErrorWriteFault = 29;
constexpr char kHex[] = "0123456789ABCDEF";

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsText(std::uint32_t type) { return type == platform::kRegSz || type == platform::kRegExpandSz; }

// What the registry reports for the value: a text as UTF-16 with its terminating NUL.
std::uint32_t StoredSize(const SettingsValue& value) {
    if (!IsText(value.type)) return static_cast<std::uint32_t>(value.data.size());
    if (value.data.empty()) return 0;
    std::uint32_t units = 1;
    for (const char c : value.data) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;
    }
    return units * 2;
}

void Escape(std::string& out, std::string_view text, bool name) {
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\0': out += "\\0"; break;
            case '=': out += name ? "\\=" : "="; break;
            case ':': out += name ? "\\:" : ":"; break;
            default: out.push_back(c);
        }
    }
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out.push_back(text[i]);
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out.push_back('\\'); break;
            case 'r': out.push_back('\r'); break;
            case 'n': out.push_back('\n'); break;
            case '0': out.push_back('\0'); break;
            case '=': out.push_back('='); break;
            case ':': out.push_back(':'); break;
            default: return std::nullopt;
        }
    }
    return out;
}

std::optional<std::string> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int byte = 0;
        for (const char c : text.substr(i, 2)) {
            const char* digit = std::find(kHex, kHex + 16, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
            if (digit == kHex + 16) return std::nullopt;
            byte = byte * 16 + static_cast<int>(digit - kHex);
        }
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

// The first character not escaped by a backslash that is one of `stops`.
std::size_t FindUnescaped(std::string_view text, std::string_view stops) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (stops.find(text[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

std::optional<SettingsValue> DecodeLine(std::string_view line) {
    const std::size_t equals = FindUnescaped(line, "=");
    if (equals == std::string_view::npos || equals == 0) return std::nullopt;
    std::string_view head = line.substr(0, equals);
    const std::string_view data = line.substr(equals + 1);
    SettingsValue value;
    const std::size_t colon = FindUnescaped(head, ":");
    if (colon != std::string_view::npos) {
        const std::string_view type = head.substr(colon + 1);
        if (type.empty() || type.size() > 9 || !std::all_of(type.begin(), type.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        value.type = static_cast<std::uint32_t>(std::stoul(std::string(type)));
        head = head.substr(0, colon);
        auto bytes = FromHex(data);
        if (!bytes) return std::nullopt;
        value.data = std::move(*bytes);
    } else {
        auto text = Unescape(data);
        if (!text) return std::nullopt;
        value.data = std::move(*text);
    }
    auto name = Unescape(head);
    if (!name || name->empty()) return std::nullopt;
    value.name = std::move(*name);
    return value;
}

// Calls `line` for each line of the text, without its line end; a byte order mark is passed over.
template <typename Line>
void ForEachLine(std::string_view text, Line line) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view current = text.substr(0, end);
        if (current.ends_with('\r')) current.remove_suffix(1);
        line(current);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

void SortByName(SettingsValues& values) {
    std::stable_sort(values.begin(), values.end(),
                     [](const SettingsValue& a, const SettingsValue& b) { return Lower(a.name) < Lower(b.name); });
}

}  // namespace

std::string EncodeSettingsText(const SettingsValues& values) {
    SettingsValues sorted = values;
    SortByName(sorted);
    std::string out(kSettingsFileHeader);
    out += "\r\n";
    for (const SettingsValue& value : sorted) {
        Escape(out, value.name, true);
        if (value.type == platform::kRegSz) {
            out.push_back('=');
            Escape(out, value.data, false);
        } else {
            out += ":" + std::to_string(value.type) + "=";
            for (const char c : value.data) {
                const auto byte = static_cast<unsigned char>(c);
                out.push_back(kHex[byte >> 4]);
                out.push_back(kHex[byte & 15]);
            }
        }
        out += "\r\n";
    }
    return out;
}

SettingsValues DecodeSettingsText(std::string_view text) {
    SettingsValues values;
    ForEachLine(text, [&](std::string_view line) {
        if (line.empty() || line.starts_with(';')) return;
        std::optional<SettingsValue> value = DecodeLine(line);
        if (!value) return;
        const std::string lower = Lower(value->name);
        std::erase_if(values, [&](const SettingsValue& old) { return Lower(old.name) == lower; });
        values.push_back(std::move(*value));
    });
    SortByName(values);
    return values;
}

bool SettingsTextIsWhole(std::string_view text) {
    bool whole = true;
    ForEachLine(text, [&](std::string_view line) {
        if (!line.empty() && !line.starts_with(';') && !DecodeLine(line)) whole = false;
    });
    return whole;
}

SettingsFile::SettingsFile(platform::Files& files, std::string path, std::string_view keyPath)
    : files_(files), path_(std::move(path)), keyPath_(Lower(keyPath)) {}

long SettingsFile::Open(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key, bool writable) {
    const bool fromRoot = parent.handle == static_cast<std::uintptr_t>(platform::RegistryRoot::CurrentUser);
    const bool fromKey = handles_.contains(parent.handle);
    if (!(fromRoot && Lower(subKey) == keyPath_) && !(fromKey && subKey.empty())) return platform::kErrorFileNotFound;
    const std::uintptr_t handle = nextHandle_++;
    handles_[handle] = writable;
    key = platform::RegKey(this, handle);
    return platform::kErrorSuccess;
}

long SettingsFile::CreateKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) {
    // The file holds one key and no sub-keys: another cannot be made.
    const long result = Open(parent, subKey, key, true);
    return result == platform::kErrorFileNotFound ? platform::kErrorAccessDenied : result;
}

long SettingsFile::OpenKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) {
    return Open(parent, subKey, key, true);
}

long SettingsFile::OpenKeyToRead(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) {
    return Open(parent, subKey, key, false);
}

void SettingsFile::CloseKey(std::uintptr_t handle) { handles_.erase(handle); }

void SettingsFile::KeepInMemory() {
    if (!memory_) memory_ = Load().value_or(SettingsValues{});
}

bool SettingsFile::Save(const SettingsValues& values) {
    if (memory_) {
        memory_ = values;
        return true;
    }
    return files_.ReplaceWhole(path_, EncodeSettingsText(values));
}

std::optional<SettingsValues> SettingsFile::Load() {
    if (memory_) return memory_;
    const std::optional<std::string> bytes = files_.ReadWhole(path_);
    if (bytes) return DecodeSettingsText(*bytes);
    if (files_.FileExists(path_)) return std::nullopt;
    return SettingsValues{};
}

const SettingsValue* SettingsFile::Find(const SettingsValues& values, std::string_view name) const {
    const std::string lower = Lower(name);
    const auto found =
        std::find_if(values.begin(), values.end(), [&](const SettingsValue& value) { return Lower(value.name) == lower; });
    return found == values.end() ? nullptr : &*found;
}

long SettingsFile::QueryValueInfo(platform::KeyRef key, std::string_view name, std::uint32_t& type,
                                  std::uint32_t& size) {
    if (!handles_.contains(key.handle)) return platform::kErrorFileNotFound;
    const SettingsValues values = Load().value_or(SettingsValues{});
    const SettingsValue* value = Find(values, name);
    if (!value) return platform::kErrorFileNotFound;
    type = value->type;
    size = StoredSize(*value);
    return platform::kErrorSuccess;
}

long SettingsFile::QueryValue(platform::KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                              std::uint32_t size) {
    if (!handles_.contains(key.handle)) return platform::kErrorFileNotFound;
    const SettingsValues values = Load().value_or(SettingsValues{});
    const SettingsValue* value = Find(values, name);
    if (!value) return platform::kErrorFileNotFound;
    type = value->type;
    if (size < StoredSize(*value)) return platform::kErrorMoreData;
    data = value->data;
    return platform::kErrorSuccess;
}

std::optional<SettingsValues> SettingsFile::LoadForWrite(platform::KeyRef key, long& error) {
    const auto handle = handles_.find(key.handle);
    error = handle == handles_.end() ? platform::kErrorFileNotFound
            : !handle->second        ? platform::kErrorAccessDenied
                                     : platform::kErrorSuccess;
    if (error != platform::kErrorSuccess) return std::nullopt;
    std::optional<SettingsValues> values = Load();
    if (!values) error = kErrorWriteFault;
    return values;
}

long SettingsFile::SetValue(platform::KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) {
    long error = platform::kErrorSuccess;
    std::optional<SettingsValues> values = LoadForWrite(key, error);
    if (!values) return error;
    const std::string lower = Lower(name);
    const auto old = std::find_if(values->begin(), values->end(),
                                  [&](const SettingsValue& value) { return Lower(value.name) == lower; });
    // As in the registry, a value written again keeps the case its name was first written in.
    if (old != values->end()) {
        old->type = type;
        old->data = std::string(data);
    } else {
        values->push_back({std::string(name), type, std::string(data)});
    }
    return Save(*values) ? platform::kErrorSuccess : kErrorWriteFault;
}

long SettingsFile::DeleteValue(platform::KeyRef key, std::string_view name) {
    long error = platform::kErrorSuccess;
    std::optional<SettingsValues> values = LoadForWrite(key, error);
    if (!values) return error;
    const std::string lower = Lower(name);
    if (std::erase_if(*values, [&](const SettingsValue& value) { return Lower(value.name) == lower; }) == 0)
        return platform::kErrorFileNotFound;
    return Save(*values) ? platform::kErrorSuccess : kErrorWriteFault;
}

}  // namespace shared

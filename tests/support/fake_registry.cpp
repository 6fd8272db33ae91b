/*
 * Holds a registry as a flat map from lower-case full path to values, with a second map leading
 * from open handle numbers to paths. Calls turn their key into a path and look that up, so two
 * handles on one key see the same values. Which error comes back depends on the order in which
 * failure switches, absence and rights are tested, and that order differs between methods. Closing
 * a handle forgets the number and leaves the key in place.
 */
#include "fake_registry.h"

#include <cctype>

namespace testing_support {

std::string FakeRegistry::Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// What the registry holds for the value: a text as UTF-16 with its terminating NUL.
std::uint32_t FakeRegistry::StoredSize(const Value& value) {
    // Other types count their raw bytes, with no terminator added.
    if (value.type != platform::kRegSz && value.type != platform::kRegExpandSz)
        return static_cast<std::uint32_t>(value.data.size());
    // An empty text counts as 0 bytes, not as the 2 of a lone NUL.
    if (value.data.empty()) return 0;
    // Starts at 1 for the NUL. An ASCII letter plus a four-byte character gives 1 + 1 + 2 = 4
    // units, so 8 bytes.
    std::uint32_t units = 1;
    for (const char c : value.data) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++units;  // one unit per character,
        if (byte >= 0xF0) ++units;           // two beyond the basic plane
    }
    return units * 2;
}

// The roots resolve without an entry in handles_. An unknown or closed handle gives an empty path,
// which CreateKey and Open answer with access denied.
std::string FakeRegistry::PathOf(platform::KeyRef key) const {
    if (key.handle == static_cast<std::uintptr_t>(platform::RegistryRoot::CurrentUser)) return "hkcu";
    if (key.handle == static_cast<std::uintptr_t>(platform::RegistryRoot::LocalMachine)) return "hklm";
    const auto found = handles_.find(key.handle);
    return found == handles_.end() ? std::string() : found->second;
}

// Null means the key has no entry. That holds for a root as well, until something creates or puts
// an entry at the root itself.
std::map<std::string, FakeRegistry::Value>* FakeRegistry::ValuesOf(platform::KeyRef key) {
    const auto found = keys_.find(PathOf(key));
    return found == keys_.end() ? nullptr : &found->second;
}

// Expects a path already in lower case. The added backslash stops a denied "HKLM\\Soft" from also
// covering "hklm\\software".
bool FakeRegistry::ReadOnly(const std::string& path) const {
    for (const std::string& denied : readOnlyKeys) {
        const std::string prefix = Lower(denied);
        if (path == prefix || path.starts_with(prefix + "\\")) return true;
    }
    return false;
}

// Rights are worked out at each call, so a change to readOnlyKeys also affects handles that are
// already open.
bool FakeRegistry::Writable(platform::KeyRef key) const {
    return !readHandles_.contains(key.handle) && !ReadOnly(PathOf(key));
}

long FakeRegistry::CreateKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) {
    const std::string base = PathOf(parent);
    if (failCreate || base.empty()) return platform::kErrorAccessDenied;
    std::string path = base;
    if (!subKey.empty()) path.append(1, '\\').append(Lower(subKey));
    if (ReadOnly(path)) return platform::kErrorAccessDenied;
    // Adds an empty key only if there is none; existing values stay. Parent keys in between get no
    // entry of their own.
    keys_[path];
    handles_[nextHandle_] = path;
    // Numbers only go up, so a closed handle's number is not given out again.
    key = platform::RegKey(this, nextHandle_++);
    return platform::kErrorSuccess;
}

long FakeRegistry::OpenKey(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) {
    return Open(parent, subKey, key, false);
}

long FakeRegistry::OpenKeyToRead(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key) {
    return Open(parent, subKey, key, true);
}

// Absence is tested before rights: opening a missing key below a read-only path gives file not
// found, where CreateKey gives access denied.
long FakeRegistry::Open(platform::KeyRef parent, std::string_view subKey, platform::RegKey& key, bool toRead) {
    const std::string base = PathOf(parent);
    if (failOpen || base.empty()) return platform::kErrorAccessDenied;
    std::string path = base;
    if (!subKey.empty()) path.append(1, '\\').append(Lower(subKey));
    if (!keys_.contains(path)) return platform::kErrorFileNotFound;
    if (!toRead && ReadOnly(path)) return platform::kErrorAccessDenied;
    handles_[nextHandle_] = path;
    // Marks the handle so that Writable refuses it even where the path allows writing.
    if (toRead) readHandles_.insert(nextHandle_);
    key = platform::RegKey(this, nextHandle_++);
    return platform::kErrorSuccess;
}

// Ignores failQueryData, so a test can let the size query pass and fail the read that follows.
long FakeRegistry::QueryValueInfo(platform::KeyRef key, std::string_view name, std::uint32_t& type,
                                  std::uint32_t& size) {
    auto* values = ValuesOf(key);
    if (!values) return platform::kErrorFileNotFound;
    const auto found = values->find(Lower(name));
    if (found == values->end()) return platform::kErrorFileNotFound;
    type = found->second.type;
    size = StoredSize(found->second);
    return platform::kErrorSuccess;
}

long FakeRegistry::QueryValue(platform::KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                              std::uint32_t size) {
    if (failQueryData) return platform::kErrorAccessDenied;
    auto* values = ValuesOf(key);
    if (!values) return platform::kErrorFileNotFound;
    const auto found = values->find(Lower(name));
    if (found == values->end()) return platform::kErrorFileNotFound;
    // The size is compared in UTF-16 bytes although data is returned as UTF-8: a one-letter text
    // needs 4. When it is too small, type and data stay untouched.
    if (StoredSize(found->second) > size) return platform::kErrorMoreData;
    type = found->second.type;
    data = found->second.data;
    return platform::kErrorSuccess;
}

long FakeRegistry::SetValue(platform::KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) {
    auto* values = ValuesOf(key);
    // The switches win over a missing key, but lack of rights counts only if the key exists;
    // otherwise the next test reports file not found.
    if (failSet || (!failSetOf.empty() && Lower(name) == Lower(failSetOf)) || (values && !Writable(key)))
        return platform::kErrorAccessDenied;
    if (!values) return platform::kErrorFileNotFound;
    (*values)[Lower(name)] = Value{type, std::string(data)};
    return platform::kErrorSuccess;
}

// Missing key, then rights, then missing value; failSet and failSetOf play no part here.
long FakeRegistry::DeleteValue(platform::KeyRef key, std::string_view name) {
    auto* values = ValuesOf(key);
    if (!values) return platform::kErrorFileNotFound;
    if (!Writable(key)) return platform::kErrorAccessDenied;
    return values->erase(Lower(name)) ? platform::kErrorSuccess : platform::kErrorFileNotFound;
}

// Both containers must drop the handle; OpenHandles counts only handles_.
void FakeRegistry::CloseKey(std::uintptr_t handle) {
    handles_.erase(handle);
    readHandles_.erase(handle);
}

bool FakeRegistry::KeyExists(const std::string& path) const { return keys_.contains(Lower(path)); }

// Bypasses switches and rights, creates the key if needed and replaces type and data together.
void FakeRegistry::Put(const std::string& path, const std::string& name, Value value) {
    keys_[Lower(path)][Lower(name)] = std::move(value);
}

// The pointer leads into the map: it stays good until the value is deleted, and an overwrite shows
// through it.
const FakeRegistry::Value* FakeRegistry::Get(const std::string& path, const std::string& name) const {
    const auto key = keys_.find(Lower(path));
    if (key == keys_.end()) return nullptr;
    const auto value = key->second.find(Lower(name));
    return value == key->second.end() ? nullptr : &value->second;
}

}  // namespace testing_support

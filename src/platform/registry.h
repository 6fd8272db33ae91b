#pragma once
// The registry through its wide functions: key and value names and the data of text values
// (REG_SZ, REG_EXPAND_SZ) are UTF-8 here and UTF-16 in the registry, so every character is kept
// whatever the system's code page; results are the system's error codes (0 = done).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

enum class RegistryRoot : std::uintptr_t { CurrentUser = 1, LocalMachine = 2 };

inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

inline constexpr long kErrorSuccess = 0;
inline constexpr long kErrorFileNotFound = 2;
inline constexpr long kErrorAccessDenied = 5;
inline constexpr long kErrorMoreData = 234;

class Registry;

// An open key; closes itself. Move-only.
class RegKey {
public:
    RegKey() = default;
    RegKey(Registry* registry, std::uintptr_t handle) : registry_(registry), handle_(handle) {}
    RegKey(const RegKey&) = delete;
    RegKey& operator=(const RegKey&) = delete;
    RegKey(RegKey&& other) noexcept
        : registry_(std::exchange(other.registry_, nullptr)), handle_(std::exchange(other.handle_, 0)) {}
    RegKey& operator=(RegKey&& other) noexcept {
        if (this != &other) {
            Close();
            registry_ = std::exchange(other.registry_, nullptr);
            handle_ = std::exchange(other.handle_, 0);
        }
        return *this;
    }
    ~RegKey() { Close(); }
    void Close();
    std::uintptr_t Handle() const { return handle_; }
    explicit operator bool() const { return handle_ != 0; }

private:
    Registry* registry_ = nullptr;
    std::uintptr_t handle_ = 0;
};

// A key to work below: one of the roots, or a key opened before.
struct KeyRef {
    std::uintptr_t handle;
    KeyRef(RegistryRoot root) : handle(static_cast<std::uintptr_t>(root)) {}  // NOLINT: implicit on purpose
    KeyRef(const RegKey& key) : handle(key.Handle()) {}                        // NOLINT
};

class Registry {
public:
    virtual ~Registry() = default;
    // RegCreateKeyExW with REG_OPTION_NON_VOLATILE and KEY_ALL_ACCESS.
    virtual long CreateKey(KeyRef parent, std::string_view subKey, RegKey& key) = 0;
    // RegOpenKeyExW with KEY_ALL_ACCESS.
    virtual long OpenKey(KeyRef parent, std::string_view subKey, RegKey& key) = 0;
    // RegOpenKeyExW with KEY_READ: what a user without write rights on the key may still do.
    // Writes and deletes through such a key fail with ERROR_ACCESS_DENIED.
    virtual long OpenKeyToRead(KeyRef parent, std::string_view subKey, RegKey& key) = 0;
    // RegQueryValueExW without a buffer: the type and the size that QueryValue needs (0 for an
    // empty value).
    virtual long QueryValueInfo(KeyRef key, std::string_view name, std::uint32_t& type, std::uint32_t& size) = 0;
    // RegQueryValueExW with a buffer of the given size (ERROR_MORE_DATA when it is too small).
    // A text value gives its text without the terminating NUL (NULs inside are kept); any other
    // type its bytes.
    virtual long QueryValue(KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                            std::uint32_t size) = 0;
    // RegSetValueExW. A text value is stored with its terminating NUL, an empty one as no data at
    // all (what the ANSI function stores for a counted text); other types as the bytes given.
    virtual long SetValue(KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) = 0;
    // RegDeleteValueW.
    virtual long DeleteValue(KeyRef key, std::string_view name) = 0;

protected:
    friend class RegKey;
    virtual void CloseKey(std::uintptr_t handle) = 0;
};

inline void RegKey::Close() {
    if (registry_ && handle_) registry_->CloseKey(handle_);
    registry_ = nullptr;
    handle_ = 0;
}

}  // namespace platform

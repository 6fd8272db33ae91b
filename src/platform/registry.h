#pragma once
// The registry, as the ANSI registry functions see it: names and text data are byte
// strings in the system's ANSI code page; results are the system's error codes (0 = done).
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
    // RegCreateKeyExA with REG_OPTION_NON_VOLATILE and KEY_ALL_ACCESS.
    virtual long CreateKey(KeyRef parent, std::string_view subKey, RegKey& key) = 0;
    // RegOpenKeyExA with KEY_ALL_ACCESS.
    virtual long OpenKey(KeyRef parent, std::string_view subKey, RegKey& key) = 0;
    // RegQueryValueExA without a buffer: the type and the size in bytes.
    virtual long QueryValueInfo(KeyRef key, std::string_view name, std::uint32_t& type, std::uint32_t& size) = 0;
    // RegQueryValueExA with a buffer of the given size; the bytes read replace data.
    virtual long QueryValue(KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                            std::uint32_t size) = 0;
    // RegSetValueExA; the byte count is the length of data.
    virtual long SetValue(KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) = 0;
    // RegDeleteValueA.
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

// The registry through the ANSI functions: the stores hand over Windows-1251 bytes as they are.
#include <windows.h>

#include <string>

#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Registry : public Registry {
public:
    long CreateKey(KeyRef parent, std::string_view subKey, RegKey& key) override {
        HKEY created = nullptr;
        const std::string name(subKey);
        const LONG result = RegCreateKeyExA(ToHkey(parent), name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                            KEY_ALL_ACCESS, nullptr, &created, nullptr);
        if (result == ERROR_SUCCESS) key = RegKey(this, reinterpret_cast<std::uintptr_t>(created));
        return result;
    }

    long OpenKey(KeyRef parent, std::string_view subKey, RegKey& key) override {
        HKEY opened = nullptr;
        const std::string name(subKey);
        const LONG result = RegOpenKeyExA(ToHkey(parent), name.c_str(), 0, KEY_ALL_ACCESS, &opened);
        if (result == ERROR_SUCCESS) key = RegKey(this, reinterpret_cast<std::uintptr_t>(opened));
        return result;
    }

    long QueryValueInfo(KeyRef key, std::string_view name, std::uint32_t& type, std::uint32_t& size) override {
        DWORD valueType = 0;
        DWORD valueSize = 0;
        const std::string valueName(name);
        const LONG result = RegQueryValueExA(ToHkey(key), valueName.c_str(), nullptr, &valueType, nullptr, &valueSize);
        type = valueType;
        size = valueSize;
        return result;
    }

    long QueryValue(KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                    std::uint32_t size) override {
        DWORD valueType = 0;
        DWORD valueSize = size;
        std::string buffer(size, '\0');
        const std::string valueName(name);
        const LONG result = RegQueryValueExA(ToHkey(key), valueName.c_str(), nullptr, &valueType,
                                             reinterpret_cast<BYTE*>(buffer.data()), &valueSize);
        if (result == ERROR_SUCCESS) {
            buffer.resize(valueSize);
            data = std::move(buffer);
            type = valueType;
        }
        return result;
    }

    long SetValue(KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) override {
        const std::string valueName(name);
        return RegSetValueExA(ToHkey(key), valueName.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()),
                              static_cast<DWORD>(data.size()));
    }

    long DeleteValue(KeyRef key, std::string_view name) override {
        const std::string valueName(name);
        return RegDeleteValueA(ToHkey(key), valueName.c_str());
    }

protected:
    void CloseKey(std::uintptr_t handle) override { RegCloseKey(reinterpret_cast<HKEY>(handle)); }

private:
    static HKEY ToHkey(KeyRef key) {
        switch (key.handle) {
            case static_cast<std::uintptr_t>(RegistryRoot::CurrentUser): return HKEY_CURRENT_USER;
            case static_cast<std::uintptr_t>(RegistryRoot::LocalMachine): return HKEY_LOCAL_MACHINE;
            default: return reinterpret_cast<HKEY>(key.handle);
        }
    }
};

}  // namespace

std::unique_ptr<Registry> CreateRegistry() { return std::make_unique<Win32Registry>(); }

}  // namespace platform::win32

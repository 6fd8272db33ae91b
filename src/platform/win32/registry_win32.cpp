// The registry through the wide functions: UTF-8 at the seam, UTF-16 in the registry. On a
// Windows-1251 system this stores exactly what the ANSI functions stored from Windows-1251
// bytes, and elsewhere it keeps the characters that code page lacks.
#include <windows.h>

#include <string>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

// The types converted between UTF-8 and UTF-16. Others, REG_MULTI_SZ among them, pass through as
// raw bytes in both directions.
bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

class Win32Registry : public Registry {
public:
    // Opens the key if it exists and creates it otherwise. The caller's key is assigned only on
    // success, so after an error it still holds what it held before; both open methods keep the
    // same rule.
    long CreateKey(KeyRef parent, std::string_view subKey, RegKey& key) override {
        HKEY created = nullptr;
        const LONG result = RegCreateKeyExW(ToHkey(parent), Widen(subKey).c_str(), 0, nullptr,
                                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &created, nullptr);
        if (result == ERROR_SUCCESS) key = RegKey(this, reinterpret_cast<std::uintptr_t>(created));
        return result;
    }

    long OpenKey(KeyRef parent, std::string_view subKey, RegKey& key) override {
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExW(ToHkey(parent), Widen(subKey).c_str(), 0, KEY_ALL_ACCESS, &opened);
        if (result == ERROR_SUCCESS) key = RegKey(this, reinterpret_cast<std::uintptr_t>(opened));
        return result;
    }

    // Asks for read rights only, so it also opens keys the user may not change, such as many under
    // HKEY_LOCAL_MACHINE, where OpenKey with its full access would be refused.
    long OpenKeyToRead(KeyRef parent, std::string_view subKey, RegKey& key) override {
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExW(ToHkey(parent), Widen(subKey).c_str(), 0, KEY_READ, &opened);
        if (result == ERROR_SUCCESS) key = RegKey(this, reinterpret_cast<std::uintptr_t>(opened));
        return result;
    }

    // The size is in bytes as the registry stores them, not the length of the UTF-8 text
    // QueryValue gives. The text "abc" with its terminator counts 8 bytes here and comes back as
    // 3. Both outputs are written whatever the result.
    long QueryValueInfo(KeyRef key, std::string_view name, std::uint32_t& type, std::uint32_t& size) override {
        DWORD valueType = 0;
        DWORD valueSize = 0;
        const LONG result =
            RegQueryValueExW(ToHkey(key), Widen(name).c_str(), nullptr, &valueType, nullptr, &valueSize);
        type = valueType;
        size = valueSize;
        return result;
    }

    long QueryValue(KeyRef key, std::string_view name, std::uint32_t& type, std::string& data,
                    std::uint32_t size) override {
        DWORD valueType = 0;
        // Goes in as the room in the buffer and comes back as the bytes the value takes. A value
        // larger than the room ends in ERROR_MORE_DATA, and the early return below leaves the
        // caller's type and data alone.
        DWORD valueSize = size;
        std::string buffer(size, '\0');
        const LONG result = RegQueryValueExW(ToHkey(key), Widen(name).c_str(), nullptr, &valueType,
                                             reinterpret_cast<BYTE*>(buffer.data()), &valueSize);
        if (result != ERROR_SUCCESS) return result;
        buffer.resize(valueSize);
        type = valueType;
        if (IsText(valueType)) {
            // A stray odd byte is no UTF-16 unit: it is dropped.
            std::wstring text(buffer.size() / sizeof(wchar_t), L'\0');
            // Copied byte by byte into real wchar_t storage instead of reading the byte buffer
            // through a cast pointer. From 7 bytes the text has 3 units, and 6 bytes are copied.
            buffer.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(wchar_t));
            // The registry does not promise a terminator, so one is removed only if present. Just
            // one goes: further nulls stay part of the text.
            if (!text.empty() && text.back() == L'\0') text.pop_back();
            data = Narrow(text);
        } else {
            data = std::move(buffer);
        }
        return ERROR_SUCCESS;
    }

    long SetValue(KeyRef key, std::string_view name, std::uint32_t type, std::string_view data) override {
        const std::wstring valueName = Widen(name);
        // Data that is not text is stored byte for byte, with no terminator added.
        if (!IsText(type))
            return RegSetValueExW(ToHkey(key), valueName.c_str(), 0, type,
                                  reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
        const std::wstring text = Widen(data);
        // The size must include the terminating null: "abc" takes (3 + 1) * 2 = 8 bytes. Empty
        // text is stored with no bytes at all, not as a lone terminator, and QueryValue reads that
        // back as an empty string.
        const DWORD bytes = text.empty() ? 0 : static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
        return RegSetValueExW(ToHkey(key), valueName.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                              bytes);
    }

    long DeleteValue(KeyRef key, std::string_view name) override {
        return RegDeleteValueW(ToHkey(key), Widen(name).c_str());
    }

protected:
    void CloseKey(std::uintptr_t handle) override { RegCloseKey(reinterpret_cast<HKEY>(handle)); }

private:
    // A KeyRef carries either one of the two root values or the handle of an opened key in the
    // same integer. The roots are matched first; any other number is taken for an HKEY as it
    // stands.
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

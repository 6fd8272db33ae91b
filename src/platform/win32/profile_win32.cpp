// The private-profile functions; a bare file name lands in the Windows directory.
#include <windows.h>

#include <string>

#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Profile : public Profile {
public:
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize, std::string_view fileName) override {
        if (bufferSize == 0) return {};
        const std::string sectionZ(section), keyZ(key), defaultZ(defaultValue), fileZ(fileName);
        std::string buffer(bufferSize, '\0');
        const DWORD length = GetPrivateProfileStringA(sectionZ.c_str(), keyZ.c_str(), defaultZ.c_str(),
                                                      buffer.data(), static_cast<DWORD>(bufferSize), fileZ.c_str());
        buffer.resize(length);
        return buffer;
    }

    bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view fileName) override {
        const std::string sectionZ(section), keyZ(key), valueZ(value), fileZ(fileName);
        return WritePrivateProfileStringA(sectionZ.c_str(), keyZ.c_str(), valueZ.c_str(), fileZ.c_str()) != FALSE;
    }

    bool EraseSection(std::string_view section, std::string_view fileName) override {
        const std::string sectionZ(section), fileZ(fileName);
        return WritePrivateProfileStringA(sectionZ.c_str(), nullptr, nullptr, fileZ.c_str()) != FALSE;
    }
};

}  // namespace

std::unique_ptr<Profile> CreateProfile() { return std::make_unique<Win32Profile>(); }

}  // namespace platform::win32

// The private-profile functions; a bare file name lands in the Windows directory. The task file
// holds Windows-1251 bytes whatever the system's code page: the texts are converted to that code
// page here and handed to the ANSI functions, which keep the bytes as they are on a single-byte
// system code page. The file name is a path for the system to resolve: it goes in the system's
// own ANSI code page.
#include <windows.h>

#include <string>
#include <vector>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Profile : public Profile {
public:
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize, std::string_view fileName) override {
        if (bufferSize == 0) return {};
        const auto sectionZ = ToCodePage(section, kStoreCodePage);
        const auto keyZ = ToCodePage(key, kStoreCodePage);
        const auto defaultZ = ToCodePage(defaultValue, kStoreCodePage);
        const auto fileZ = ToCodePage(fileName, CP_ACP);
        // A name without a Windows-1251 form cannot be in the file.
        if (!sectionZ || !keyZ || !defaultZ || !fileZ) return std::string(defaultValue);
        std::string buffer(bufferSize, '\0');
        const DWORD length = GetPrivateProfileStringA(sectionZ->c_str(), keyZ->c_str(), defaultZ->c_str(),
                                                      buffer.data(), static_cast<DWORD>(bufferSize), fileZ->c_str());
        buffer.resize(length);
        return FromCodePage(buffer, kStoreCodePage);
    }

    bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view fileName) override {
        const auto sectionZ = ToCodePage(section, kStoreCodePage);
        const auto keyZ = ToCodePage(key, kStoreCodePage);
        const auto valueZ = ToCodePage(value, kStoreCodePage);
        const auto fileZ = ToCodePage(fileName, CP_ACP);
        if (!sectionZ || !keyZ || !valueZ || !fileZ) return false;  // not even a "?" is written
        return WritePrivateProfileStringA(sectionZ->c_str(), keyZ->c_str(), valueZ->c_str(), fileZ->c_str()) != FALSE;
    }

    bool EraseSection(std::string_view section, std::string_view fileName) override {
        const auto sectionZ = ToCodePage(section, kStoreCodePage);
        const auto fileZ = ToCodePage(fileName, CP_ACP);
        if (!sectionZ || !fileZ) return false;
        return WritePrivateProfileStringA(sectionZ->c_str(), nullptr, nullptr, fileZ->c_str()) != FALSE;
    }

    std::vector<std::string> SectionNames(std::string_view fileName) override {
        const auto fileZ = ToCodePage(fileName, CP_ACP);
        if (!fileZ) return {};
        // A full buffer is reported as its size less two: read again with a larger one.
        std::string buffer(64 * 1024, '\0');
        for (;;) {
            const DWORD length = GetPrivateProfileSectionNamesA(buffer.data(), static_cast<DWORD>(buffer.size()),
                                                                fileZ->c_str());
            if (length + 2 < buffer.size() || buffer.size() >= (DWORD{1} << 30)) {
                buffer.resize(length);
                break;
            }
            buffer.assign(buffer.size() * 4, '\0');
        }
        std::vector<std::string> names;
        for (std::size_t start = 0; start < buffer.size();) {
            std::size_t end = buffer.find('\0', start);
            if (end == std::string::npos) end = buffer.size();
            if (end > start) names.push_back(FromCodePage(buffer.substr(start, end - start), kStoreCodePage));
            start = end + 1;
        }
        return names;
    }
};

}  // namespace

std::unique_ptr<Profile> CreateProfile() { return std::make_unique<Win32Profile>(); }

}  // namespace platform::win32

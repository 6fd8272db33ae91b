// The private-profile functions; a bare file name lands in the Windows directory. The task file
// holds Windows-1251 bytes whatever the system's code page: the texts are converted to that code
// page here and handed to the ANSI functions, which keep the bytes as they are on a single-byte
// system code page. The file name is a path for the system to resolve: it goes in the system's
// own ANSI code page, and where that page cannot spell a folder of it (a user "José" on a Russian
// system) as the folder's short name, which the volume keeps in plain letters.
#include <windows.h>

#include <string>
#include <vector>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

// The path in the ANSI code page: as it stands, or with its folder's short name; nothing when the
// volume keeps no short name for it.
std::optional<std::string> AnsiPath(std::string_view path) {
    if (auto ansi = ToCodePage(path, CP_ACP)) return ansi;
    const std::wstring wide = Widen(path);
    const std::size_t slash = wide.find_last_of(L"\\/");
    // The file itself need not exist yet; its folder must.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : wide.substr(0, slash);
    const auto name = ToCodePage(Narrow(wide.substr(slash == std::wstring::npos ? 0 : slash + 1)), CP_ACP);
    if (folder.empty() || !name) {
        // A name the code page cannot spell: only an existing file has a short name of its own.
        std::wstring shortPath(MAX_PATH, L'\0');
        const DWORD length = GetShortPathNameW(wide.c_str(), shortPath.data(), MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return std::nullopt;
        shortPath.resize(length);
        return ToCodePage(Narrow(shortPath), CP_ACP);
    }
    std::wstring shortFolder(MAX_PATH, L'\0');
    DWORD length = GetShortPathNameW(folder.c_str(), shortFolder.data(), MAX_PATH);
    if (length >= MAX_PATH) {
        shortFolder.assign(length, L'\0');
        length = GetShortPathNameW(folder.c_str(), shortFolder.data(), length);
    }
    if (length == 0 || length >= shortFolder.size()) return std::nullopt;
    shortFolder.resize(length);
    const auto ansiFolder = ToCodePage(Narrow(shortFolder), CP_ACP);
    if (!ansiFolder) return std::nullopt;
    return *ansiFolder + "\\" + *name;
}

class Win32Profile : public Profile {
public:
    bool CanReach(std::string_view fileName) override { return FileZ(fileName).has_value(); }

    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize, std::string_view fileName) override {
        if (bufferSize == 0) return {};
        const auto sectionZ = ToCodePage(section, kStoreCodePage);
        const auto keyZ = ToCodePage(key, kStoreCodePage);
        const auto defaultZ = ToCodePage(defaultValue, kStoreCodePage);
        const auto fileZ = FileZ(fileName);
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
        const auto fileZ = FileZ(fileName);
        if (!sectionZ || !keyZ || !valueZ || !fileZ) return false;  // not even a "?" is written
        return WritePrivateProfileStringA(sectionZ->c_str(), keyZ->c_str(), valueZ->c_str(), fileZ->c_str()) != FALSE;
    }

    bool EraseSection(std::string_view section, std::string_view fileName) override {
        const auto sectionZ = ToCodePage(section, kStoreCodePage);
        const auto fileZ = FileZ(fileName);
        if (!sectionZ || !fileZ) return false;
        return WritePrivateProfileStringA(sectionZ->c_str(), nullptr, nullptr, fileZ->c_str()) != FALSE;
    }

    std::vector<std::string> SectionNames(std::string_view fileName) override {
        const auto fileZ = FileZ(fileName);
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

private:
    // The last path asked for and its ANSI form: every access names the same file.
    std::optional<std::string> FileZ(std::string_view fileName) {
        if (fileName != lastName_ || !lastPath_) {
            lastName_ = fileName;
            lastPath_ = AnsiPath(fileName);
        }
        return lastPath_;
    }

    std::string lastName_;
    std::optional<std::string> lastPath_;
};

}  // namespace

std::unique_ptr<Profile> CreateProfile() { return std::make_unique<Win32Profile>(); }

}  // namespace platform::win32

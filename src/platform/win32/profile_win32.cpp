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

    std::vector<ProfileSection> ReadSections(std::size_t bufferSize, std::string_view fileName) override {
        std::wstring path = Widen(fileName);
        // A bare name is the functions' own: the file in the Windows directory.
        if (path.find_first_of(L"\\/:") == std::wstring::npos) {
            wchar_t windows[MAX_PATH] = {};
            const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
            if (length == 0 || length >= MAX_PATH) return {};
            path = std::wstring(windows, length) + L"\\" + path;
        }
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return {};
        std::string bytes;
        char buffer[65536];
        DWORD read = 0;
        while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
        CloseHandle(file);
        // A file in one of the Unicode forms (saved so by an editor) is read by the functions
        // themselves, one section at a time.
        if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xEF\xBB\xBF"))
            return ReadSectionsOneByOne(bufferSize, fileName);
        std::vector<ProfileSection> sections = ParseProfileText(bytes, bufferSize);
        for (ProfileSection& section : sections) {
            section.name = FromCodePage(section.name, kStoreCodePage);
            for (auto& [key, value] : section.values) {
                key = FromCodePage(key, kStoreCodePage);
                value = FromCodePage(value, kStoreCodePage);
            }
        }
        return sections;
    }

private:
    std::vector<ProfileSection> ReadSectionsOneByOne(std::size_t bufferSize, std::string_view fileName) {
        std::vector<ProfileSection> sections;
        for (std::string& name : SectionNames(fileName)) {
            ProfileSection& section = sections.emplace_back(ProfileSection{std::move(name), {}});
            const auto sectionZ = ToCodePage(section.name, kStoreCodePage);
            const auto fileZ = FileZ(fileName);
            if (!sectionZ || !fileZ) continue;
            std::string lines(64 * 1024, '\0');
            const DWORD length = GetPrivateProfileSectionA(sectionZ->c_str(), lines.data(),
                                                           static_cast<DWORD>(lines.size()), fileZ->c_str());
            lines.resize(length);
            for (std::size_t start = 0; start < lines.size();) {
                std::size_t end = lines.find('\0', start);
                if (end == std::string::npos) end = lines.size();
                const std::string line = lines.substr(start, end - start);
                start = end + 1;
                const std::size_t equals = line.find('=');
                if (equals == std::string::npos) continue;
                const std::string key = FromCodePage(line.substr(0, equals), kStoreCodePage);
                section.values.emplace_back(key, GetString(section.name, key, "", bufferSize, fileName));
            }
        }
        return sections;
    }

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

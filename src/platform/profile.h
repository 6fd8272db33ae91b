#pragma once
// The private-profile (INI) functions of the ANSI family. Every text here is UTF-8; the file holds
// it as Windows-1251 bytes whatever the system's code page, so a text must be one that
// Windows-1251 can hold (see shared::FitsCp1251). A bare file name is resolved in the Windows
// directory.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "profile_text.h"

namespace platform {

class Profile {
public:
    virtual ~Profile() = default;
    // False when the file's path cannot be handed to the ANSI functions at all (its folder has no
    // name the system's code page can spell, not even a short one); every access then fails.
    virtual bool CanReach(std::string_view) { return true; }
    // GetPrivateProfileStringA into a buffer of the given size: the value without surrounding
    // blanks and one pair of enclosing quotes, cut to bufferSize - 1 characters; the default when
    // the file, section or key is missing.
    virtual std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                  std::size_t bufferSize, std::string_view fileName) = 0;
    // WritePrivateProfileStringA with a key and a value: creates file, section and key as needed.
    // False when the file cannot be written, and when a text has no Windows-1251 form (nothing is
    // written then, not even a "?").
    virtual bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                             std::string_view fileName) = 0;
    // WritePrivateProfileStringA with neither key nor value: erases the whole section.
    virtual bool EraseSection(std::string_view section, std::string_view fileName) = 0;
    // GetPrivateProfileSectionNamesA: the names of all sections of the file, in file order;
    // none when the file is missing. One read of the file, however many sections it holds.
    virtual std::vector<std::string> SectionNames(std::string_view fileName) = 0;
    // Every section with its keys and values in one read of the file, each value as GetString with
    // a buffer of that size reads it (ParseProfileText); none when the file is missing.
    virtual std::vector<ProfileSection> ReadSections(std::size_t bufferSize, std::string_view fileName) = 0;
};

}  // namespace platform

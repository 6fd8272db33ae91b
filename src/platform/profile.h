#pragma once
// The private-profile (INI) functions, as the ANSI functions see them: every text is a byte string
// in the system's ANSI code page. A bare file name is resolved in the Windows directory.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Profile {
public:
    virtual ~Profile() = default;
    // GetPrivateProfileStringA into a buffer of the given size: the value without surrounding
    // blanks and one pair of enclosing quotes, cut to bufferSize - 1 characters; the default when
    // the file, section or key is missing.
    virtual std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                  std::size_t bufferSize, std::string_view fileName) = 0;
    // WritePrivateProfileStringA with a key and a value: creates file, section and key as needed.
    // False when the file cannot be written.
    virtual bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                             std::string_view fileName) = 0;
    // WritePrivateProfileStringA with neither key nor value: erases the whole section.
    virtual bool EraseSection(std::string_view section, std::string_view fileName) = 0;
};

}  // namespace platform

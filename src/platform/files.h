#pragma once
// Whole-file reading and writing for the program's binary stores. Paths are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Files {
public:
    virtual ~Files() = default;
    // The file's bytes; empty when it cannot be opened. A read that fails half-way gives the
    // bytes read before the failure.
    virtual std::optional<std::string> ReadWhole(const std::string& path) = 0;
    // Writes the bytes to a new file in the same folder and then puts it in place of `path` in
    // one step, so the old file is either kept whole or replaced whole. False on failure.
    virtual bool ReplaceWhole(const std::string& path, std::string_view bytes) = 0;
    // Whether the path names an existing file (not a folder).
    virtual bool FileExists(const std::string& path) = 0;
};

}  // namespace platform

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
    // Deletes the file; true when no file is there afterwards.
    virtual bool Remove(const std::string& path) = 0;
    // Whether the path names an existing file (not a folder).
    virtual bool FileExists(const std::string& path) = 0;
    // Why the last failed write or copy failed, in the system's words (for instance "Access
    // denied."); empty when the system gave no reason.
    virtual std::string LastFailure() = 0;

    // The folders a program keeps its data in: the user's roaming application data (%APPDATA%)
    // and the Windows directory. Empty when the system cannot name it.
    enum class Folder { UserAppData, Windows };
    virtual std::string KnownFolder(Folder which) = 0;
    // Creates the folder (its parent must exist); true when it exists afterwards.
    virtual bool CreateFolder(const std::string& path) = 0;
    // Copies a file to a path where no file is yet; false when the copy failed or the target exists.
    virtual bool CopyNew(const std::string& from, const std::string& to) = 0;
};

}  // namespace platform

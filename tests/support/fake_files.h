#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace testing_support {

// Files as bytes by path. A failing replace leaves the old bytes, as the real one does.
class FakeFiles : public platform::Files {
public:
    std::optional<std::string> ReadWhole(const std::string& path) override;
    bool ReplaceWhole(const std::string& path, std::string_view bytes) override;
    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    bool Remove(const std::string& path) override {
        if (failWrites) return !files.contains(path);
        files.erase(path);
        return true;
    }
    std::string LastFailure() override { return failWrites ? failureReason : std::string(); }
    std::string KnownFolder(Folder which) override {
        return which == Folder::Windows ? windowsFolder : userAppDataFolder;
    }
    bool CreateFolder(const std::string& path) override;
    bool CopyNew(const std::string& from, const std::string& to) override;

    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::string windowsFolder = "C:\\Windows";
    std::string userAppDataFolder;  // none: the task file keeps its bare name
    std::string failureReason = "Access denied.";
    std::set<std::string> unreadable;
    bool failWrites = false;
    std::set<std::string> failWritesOf;  // paths whose replacing fails, the old bytes kept
    int reads = 0;
    int writes = 0;
};

}  // namespace testing_support

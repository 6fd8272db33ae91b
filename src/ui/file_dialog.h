#pragma once
// What the open-file dialog and the folder browser are asked; the application's desktop shows
// them (the tests' scripted desktop answers them by script).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct FileFilter {
    std::string description;
    std::string pattern;  // one or more masks separated by ";"
    bool operator==(const FileFilter&) const = default;
};

// "desc|pattern|desc|pattern": pairs separated by "|"; a description without a pattern is
// dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

struct OpenFileRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string initialDir;
    std::string fileName;
    bool hideReadOnly = true;
    bool pathMustExist = false;
    bool fileMustExist = false;
    // The save dialog instead: it asks before a file is written over, and adds `defaultExt`
    // (without the dot) to a name typed without one.
    bool save = false;
    std::string defaultExt;
};

struct FolderRequest {
    std::string title;
    std::string initialDir;
};

}  // namespace ui

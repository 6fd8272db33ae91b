#pragma once
// Fields with a browse button: a file name (the open-file dialog) and a directory (the
// system's folder browser). The button sits inside the field at its right edge.
#include <string>

#include "edit.h"
#include "file_dialog.h"
#include "platform/files.h"

namespace ui {

inline constexpr const char* kInvalidFileName = "Invalid file name - %s";

// The first item of a command line: up to the first blank, or the quoted part without its
// quotes; leading blanks skipped.
std::string FirstCommandLineItem(const std::string& commandLine);

class FileNameEdit : public Edit {
public:
    FileNameEdit(Control* parent, std::string name, platform::Files& files);

    // The text when it names an existing file; otherwise the first item of the text read as a
    // command line.
    std::string FileName() const;
    // Quotes a name that holds a blank or a tab and does not begin with a quote. A name with < > " [ ] |
    // (inside its quotes, for a quoted one) raises EInvalidOperation "Invalid file name - <name>"
    // and leaves the text alone.
    void SetFileName(const std::string& name);

    // "description|pattern|..." pairs for the dialog.
    const std::string& Filter() const { return filter_; }
    void SetFilter(const std::string& filter) { filter_ = filter; }
    const std::string& DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const std::string& title) { dialogTitle_ = title; }
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(const std::string& dir) { initialDir_ = dir; }
    bool HideReadOnly() const { return hideReadOnly_; }
    void SetHideReadOnly(bool on) { hideReadOnly_ = on; }
    bool PathMustExist() const { return pathMustExist_; }
    void SetPathMustExist(bool on) { pathMustExist_ = on; }
    bool FileMustExist() const { return fileMustExist_; }
    void SetFileMustExist(bool on) { fileMustExist_ = on; }

    bool HasBrowseButton() const override { return true; }
    // Opens the open-file dialog on the current file; a chosen file becomes the file name.
    void Browse() override;
    // The request that Browse makes.
    OpenFileRequest DialogRequest() const;

private:
    platform::Files& files_;
    std::string filter_;
    std::string dialogTitle_;
    std::string initialDir_;
    bool hideReadOnly_ = false;
    bool pathMustExist_ = false;
    bool fileMustExist_ = false;
};

class DirectoryEdit : public Edit {
public:
    using Edit::Edit;
    const std::string& DialogTitle() const { return dialogTitle_; }
    void SetDialogTitle(const std::string& title) { dialogTitle_ = title; }

    bool HasBrowseButton() const override { return true; }
    // Opens the folder browser on the current text; a chosen folder becomes the text.
    void Browse() override;

private:
    std::string dialogTitle_;
};

}  // namespace ui

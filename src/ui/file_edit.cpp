/*
 * Keeps a file name in an edit as a command-line item, and runs the dialogs behind the browse
 * buttons. SetFileName adds quotes where blanks need them, and FileName takes them off through
 * FirstCommandLineItem, so DialogRequest works on the bare name. Both Browse methods ask the
 * application and store the choice inside Dispatch, which thus also covers an error that
 * SetFileName throws.
 */
#include "file_edit.h"

#include "application.h"
#include "check_box.h"
#include "base/exception.h"
#include "form.h"

namespace ui {

std::string FirstCommandLineItem(const std::string& commandLine) {
    std::size_t start = commandLine.find_first_not_of(" \t");
    if (start == std::string::npos) return {};
    if (commandLine[start] == '"') {
        ++start;
        // An opening quote without a partner takes everything up to the end of the text.
        const std::size_t close = commandLine.find('"', start);
        return commandLine.substr(start, close == std::string::npos ? std::string::npos : close - start);
    }
    const std::size_t end = commandLine.find_first_of(" \t", start);
    return commandLine.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

FileNameEdit::FileNameEdit(Control* parent, std::string name, platform::Files& files)
    : Edit(parent, std::move(name)), files_(files) {}

std::string FileNameEdit::FileName() const {
    // The whole text is tried first, so an existing file whose unquoted name holds blanks is not
    // cut at the first one.
    if (files_.FileExists(Text())) return Text();
    return FirstCommandLineItem(Text());
}

void FileNameEdit::SetFileName(const std::string& name) {
    // A name already in quotes is judged inside them.
    std::string_view checked = name;
    // The size test keeps a lone quote, which is both front and back, from passing as a quoted
    // pair; the check below then refuses it.
    if (checked.size() >= 2 && checked.front() == '"' && checked.back() == '"') checked = checked.substr(1, checked.size() - 2);
    if (checked.find_first_of("<>\"[]|") != std::string_view::npos) {
        const std::string_view format = kInvalidFileName;
        const std::size_t slot = format.find("%s");
        std::string message(format.substr(0, slot));
        message.append(name).append(format.substr(slot + 2));
        throw base::EInvalidOperation(message);
    }
    // A tab parts a command line as a blank does, so a name holding one is quoted too.
    if (name.find_first_of(" \t") == std::string::npos || name.front() == '"') {
        // A name that begins with a quote and got past the check also ends with one, so it is
        // stored as it stands.
        SetText(name);
        return;
    }
    std::string quoted(1, '"');
    quoted.append(name).push_back('"');
    SetText(quoted);
}

OpenFileRequest FileNameEdit::DialogRequest() const {
    OpenFileRequest request;
    request.title = dialogTitle_;
    request.filters = ParseFileFilter(filter_);
    const std::string current = FileName();
    const std::size_t slash = current.find_last_of("\\/");
    // A set initial directory wins over the folder of the current name. Without one,
    // "C:\data\a.txt" opens in "C:\data" with the file name "a.txt".
    request.initialDir = !initialDir_.empty() || slash == std::string::npos ? initialDir_ : current.substr(0, slash);
    request.fileName = slash == std::string::npos ? current : current.substr(slash + 1);
    request.hideReadOnly = hideReadOnly_;
    request.pathMustExist = pathMustExist_;
    request.fileMustExist = fileMustExist_;
    return request;
}

void FileNameEdit::Browse() {
    if (!EnabledWithParents(*this) || ReadOnly()) return;
    Dispatch([this] {
        if (const auto chosen = App().OpenFileDialog(DialogRequest())) SetFileName(*chosen);
    });
}

void DirectoryEdit::Browse() {
    if (!EnabledWithParents(*this) || ReadOnly()) return;
    Dispatch([this] {
        // The path is stored without quotes, and the next Browse passes the whole text back as the
        // starting folder.
        if (const auto chosen = App().BrowseForFolder(FolderRequest{dialogTitle_, Text()})) SetText(*chosen);
    });
}

}  // namespace ui

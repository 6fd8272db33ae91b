// Whole-file reads, and writes that never leave a half-written file in place of a good one.
#include <windows.h>
#include <shlobj.h>

#include <algorithm>
#include <string>

#include "handles.h"
#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

// CreateFileW reports failure as INVALID_HANDLE_VALUE, but UniqueKernelHandle counts only null as
// empty. The translation lets callers test the owner with `!` and keeps CloseHandle away from a
// handle that was never opened.
UniqueKernelHandle OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
    HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueKernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // WriteFile counts in 32 bits, so the text goes out in pieces of at most 1 MiB: 2.5 MiB
        // takes pieces of 1, 1 and 0.5. The loop advances by what was really written, and a write
        // of 0 bytes ends it as a failure instead of repeating forever. Empty input succeeds
        // without a write.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

class Win32Files : public Files {
public:
    std::optional<std::string> ReadWhole(const std::string& path) override {
        const UniqueKernelHandle file =
            OpenFile(Widen(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
        // A file that cannot be opened gives no value, which callers can tell from an empty file,
        // whose result is an empty string.
        if (!file) return std::nullopt;
        std::string bytes;
        char buffer[65536];
        DWORD read = 0;
        while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
        return bytes;
    }

    bool ReplaceWhole(const std::string& path, std::string_view bytes) override {
        const std::wstring target = Widen(path);
        // Beside the target, so the final move stays on one volume and is a rename.
        const std::wstring temporary = target + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
        // The block below closes the temporary file before the move: it is opened with share mode
        // 0, so MoveFileExW could not rename it while the handle is open.
        bool written = false;
        {
            const UniqueKernelHandle file = OpenFile(temporary, GENERIC_WRITE, 0, CREATE_ALWAYS);
            if (!file) return Failed();
            written = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
        }
        if (!written ||
            !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            // Called before the delete, because DeleteFileW may overwrite the error code that
            // Failed reads.
            Failed();
            DeleteFileW(temporary.c_str());
            return false;
        }
        return true;
    }

    std::string LastFailure() override { return lastFailure_; }

    std::string KnownFolder(Folder which) override {
        wchar_t path[MAX_PATH] = {};
        if (which == Folder::Windows) {
            const UINT length = GetWindowsDirectoryW(path, MAX_PATH);
            // When the buffer is too small the call returns the size it needs, so a length of
            // MAX_PATH or more means that `path` was not filled.
            return length > 0 && length < MAX_PATH ? Narrow(path) : std::string();
        }
        return SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path))
                   ? Narrow(path)
                   : std::string();
    }

    bool CreateFolder(const std::string& path) override {
        const std::wstring folder = Widen(path);
        if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
        // CreateDirectoryW also fails when the folder is already there, which counts as success
        // here; a plain file of that name does not.
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        return (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) || Failed();
    }

    bool CopyNew(const std::string& from, const std::string& to) override {
        // TRUE makes the copy fail when the target exists, so an existing file is not overwritten.
        return CopyFileW(Widen(from).c_str(), Widen(to).c_str(), TRUE) != FALSE || Failed();
    }

    bool Remove(const std::string& path) override {
        if (DeleteFileW(Widen(path).c_str())) return true;
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || Failed();
    }

    bool FileExists(const std::string& path) override {
        if (path.empty()) return false;
        const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }

private:
    // Keeps the system's reason for the failure just seen; always false.
    bool Failed() {
        // Read first, since the calls below can change the thread's last error.
        const DWORD error = GetLastError();
        wchar_t* text = nullptr;
        // With ALLOCATE_BUFFER the function stores a pointer to its own buffer in `text`, hence
        // the cast and the LocalFree. IGNORE_INSERTS is needed because no arguments are passed for
        // placeholders in the message.
        const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
        std::wstring reason = length > 0 && text ? std::wstring(text, length) : std::wstring();
        if (text) LocalFree(text);
        while (!reason.empty() && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '))
            reason.pop_back();
        // A code without a system message still leaves a readable reason, such as "error 5".
        lastFailure_ = reason.empty() ? "error " + std::to_string(error) : Narrow(reason);
        return false;
    }

    // Set by failures of ReplaceWhole, CreateFolder and CopyNew; a later success does not clear
    // it, so it is meaningful only right after one of them returned false.
    std::string lastFailure_;
};

}  // namespace

std::unique_ptr<Files> CreateFiles() { return std::make_unique<Win32Files>(); }

}  // namespace platform::win32

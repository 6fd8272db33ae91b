// Program start and the current directory through the wide functions.
#include <windows.h>

#include <string>

#include "handles.h"
#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

// Holds the two handles CreateProcessW hands back for a new program. Letting go of them does not
// end the program: it runs on whether or not anyone waits for it.
class Win32StartedProcess : public StartedProcess {
public:
    Win32StartedProcess(HANDLE process, HANDLE thread) : process_(process), thread_(thread) {}
    void WaitForExit() override { WaitForSingleObject(process_.get(), INFINITE); }

private:
    UniqueKernelHandle process_;
    UniqueKernelHandle thread_;
};

class Win32Processes : public Processes {
public:
    // Answers 0 on success and the system's error code otherwise. The widened path lives until the
    // end of the full expression, so GetLastError runs before its memory is freed.
    std::uint32_t ChangeDirectory(const std::string& path) override {
        return SetCurrentDirectoryW(Widen(path).c_str()) ? 0 : GetLastError();
    }

    std::string CurrentDirectory() override {
        // Asked with no buffer, the call counts the terminating null; the second call's answer
        // leaves it out. For C:\Work that is 8, then 7, and the resize drops the spare character.
        const DWORD needed = GetCurrentDirectoryW(0, nullptr);
        if (needed == 0) return {};
        std::wstring path(needed, L'\0');
        const DWORD length = GetCurrentDirectoryW(needed, path.data());
        // A length not below the buffer size means the directory changed to a longer one between
        // the two calls and nothing usable was copied: the answer is then empty.
        path.resize(length < needed ? length : 0);
        return Narrow(path);
    }

    ProcessStart Start(const std::string& commandLine, std::uint32_t creationFlags,
                       std::uint16_t showCommand) override {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // Without this flag the system ignores wShowWindow.
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = showCommand;
        PROCESS_INFORMATION info{};
        // CreateProcessW may write into the command line, so it gets a copy of its own.
        std::wstring line = Widen(commandLine);
        ProcessStart result;
        // With no application name the program is taken from the start of the command line. No
        // handles are inherited, and the new program gets this one's environment and current
        // directory.
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, creationFlags, nullptr, nullptr, &startup,
                           &info)) {
            result.process = std::make_unique<Win32StartedProcess>(info.hProcess, info.hThread);
        } else {
            result.error = GetLastError();
        }
        return result;
    }
};

}  // namespace

std::unique_ptr<Processes> CreateProcesses() { return std::make_unique<Win32Processes>(); }

}  // namespace platform::win32

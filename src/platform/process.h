#pragma once
// Starting programs and the program's current directory through the wide functions: paths and
// command lines are UTF-8, so any character works whatever the system's code page; failures are
// reported with the system's error code (GetLastError). (The method names avoid the macros of
// <windows.h>.)
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

inline constexpr std::uint32_t kNormalPriorityClass = 0x20;
inline constexpr std::uint32_t kCreateNewConsole = 0x10;

inline constexpr std::uint16_t kSwShowNormal = 1;
inline constexpr std::uint16_t kSwShowMinimized = 2;
inline constexpr std::uint16_t kSwShowMaximized = 3;

// A started process; releases its process and thread handles.
class StartedProcess {
public:
    virtual ~StartedProcess() = default;
    // WaitForSingleObject on the process with INFINITE.
    virtual void WaitForExit() = 0;
};

struct ProcessStart {
    std::unique_ptr<StartedProcess> process;  // empty when the start failed
    std::uint32_t error = 0;                  // GetLastError after a failed start
};

class Processes {
public:
    virtual ~Processes() = default;
    // SetCurrentDirectoryW: 0 when done, otherwise the system error code.
    virtual std::uint32_t ChangeDirectory(const std::string& path) = 0;
    // GetCurrentDirectoryW.
    virtual std::string CurrentDirectory() = 0;
    // CreateProcessW with no application name, the command line, no security attributes, no
    // handle inheritance, the creation flags, the inherited environment and current directory,
    // and a start-up record that asks for the show command (STARTF_USESHOWWINDOW).
    virtual ProcessStart Start(const std::string& commandLine, std::uint32_t creationFlags,
                               std::uint16_t showCommand) = 0;
};

}  // namespace platform

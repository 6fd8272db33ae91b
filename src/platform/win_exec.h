#pragma once
// The old-style program start: a whole command line, no working directory of its own.
#include <string>

namespace platform {

inline constexpr unsigned kSwShow = 5;

class ProgramExec {
public:
    virtual ~ProgramExec() = default;
    // WinExec(commandLine, showCommand), the command line in UTF-8; above 31 when the program
    // started. WinExec has no wide form: the line reaches it in the system's ANSI code page, and a
    // line that code page cannot hold is not started (ERROR_FILE_NOT_FOUND, 2).
    virtual unsigned WinExec(const std::string& commandLine, unsigned showCommand) = 0;
};

}  // namespace platform

#pragma once
// The old-style program start: a whole command line, no working directory of its own.
#include <string>

namespace platform {

inline constexpr unsigned kSwShow = 5;

class ProgramExec {
public:
    virtual ~ProgramExec() = default;
    // WinExec(commandLine, showCommand) with ANSI bytes; above 31 when the program started.
    virtual unsigned WinExec(const std::string& commandLine, unsigned showCommand) = 0;
};

}  // namespace platform

#pragma once
// The shell's open operation and what the program knows of itself.
#include <string>

namespace platform {

class Shell {
public:
    virtual ~Shell() = default;
    // ShellExecute with the "open" verb; returns the shell's result (above 32 on success).
    virtual long Open(const std::string& target, const std::string& parameters = {},
                      const std::string& directory = {}) = 0;
};

class Module {
public:
    virtual ~Module() = default;
    // The full path of the running program, as the system reports it.
    virtual std::string ProgramFileName() = 0;
};

// The file name without its directory: what follows the last "\" (or "/").
std::string ExtractFileName(const std::string& path);

}  // namespace platform

// WinExec: the hotkeys start their programs directly, with the command line as it stands.
#include <windows.h>

#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32ProgramExec : public ProgramExec {
public:
    unsigned WinExec(const std::string& commandLine, unsigned showCommand) override {
        return ::WinExec(commandLine.c_str(), showCommand);
    }
};

}  // namespace

std::unique_ptr<ProgramExec> CreateProgramExec() { return std::make_unique<Win32ProgramExec>(); }

}  // namespace platform::win32

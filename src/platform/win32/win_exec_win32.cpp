// WinExec: the hotkeys start their programs directly, with the command line as it stands.
#include <windows.h>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32ProgramExec : public ProgramExec {
public:
    unsigned WinExec(const std::string& commandLine, unsigned showCommand) override {
        // A "?" in place of a character would start some other file, if any.
        const auto ansi = ToCodePage(commandLine, CP_ACP);
        if (!ansi) return ERROR_FILE_NOT_FOUND;
        return ::WinExec(ansi->c_str(), showCommand);
    }
};

}  // namespace

std::unique_ptr<ProgramExec> CreateProgramExec() { return std::make_unique<Win32ProgramExec>(); }

}  // namespace platform::win32

// MCI command strings through the ANSI entry.
#include <windows.h>
#include <mmsystem.h>

#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Mci : public Mci {
public:
    unsigned long SendString(const std::string& command) override {
        return mciSendStringA(command.c_str(), nullptr, 0, nullptr);
    }
};

}  // namespace

std::unique_ptr<Mci> CreateMci() { return std::make_unique<Win32Mci>(); }

}  // namespace platform::win32

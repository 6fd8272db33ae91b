#pragma once
// The media control interface's command strings.
#include <cstdint>
#include <string>

namespace platform {

class Mci {
public:
    virtual ~Mci() = default;
    // mciSendStringW(command in UTF-8, no return buffer, 0, the callback window (an HWND, or 0)):
    // 0 when done, otherwise the MCI error code. A command with "wait" returns only when the device
    // has finished, seconds for a CD door: call it on the worker.
    virtual unsigned long SendString(const std::string& command, std::uintptr_t callbackWindow) = 0;
};

}  // namespace platform

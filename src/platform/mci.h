#pragma once
// The media control interface's command strings.
#include <string>

namespace platform {

class Mci {
public:
    virtual ~Mci() = default;
    // mciSendStringW(command in UTF-8, no return buffer, 0, no callback window): 0 when done, otherwise
    // the MCI error code. A command with "wait" returns only when the device has finished.
    virtual unsigned long SendString(const std::string& command) = 0;
};

}  // namespace platform

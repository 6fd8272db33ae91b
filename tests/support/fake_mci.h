#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mci.h"

namespace testing_support {

class FakeMci : public platform::Mci {
public:
    unsigned long SendString(const std::string& command, std::uintptr_t callbackWindow) override {
        commands.push_back(command);
        callbackWindows.push_back(callbackWindow);
        return result;
    }
    std::vector<std::string> commands;
    std::vector<std::uintptr_t> callbackWindows;
    unsigned long result = 266;  // no CD audio device
};

}  // namespace testing_support

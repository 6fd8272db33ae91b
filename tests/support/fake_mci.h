#pragma once
#include <string>
#include <vector>

#include "platform/mci.h"

namespace testing_support {

class FakeMci : public platform::Mci {
public:
    unsigned long SendString(const std::string& command) override {
        commands.push_back(command);
        return result;
    }
    std::vector<std::string> commands;
    unsigned long result = 266;  // no CD audio device
};

}  // namespace testing_support

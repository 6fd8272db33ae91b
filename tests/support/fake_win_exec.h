/*
 * Logs each command line with its show command and starts nothing.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/win_exec.h"

namespace testing_support {

class FakeProgramExec : public platform::ProgramExec {
public:
    unsigned WinExec(const std::string& commandLine, unsigned showCommand) override {
        started.emplace_back(commandLine, showCommand);
        // WinExec reports success with values above 31, so 33 reads as started.
        return 33;
    }
    std::vector<std::pair<std::string, unsigned>> started;  // ANSI bytes, show command
};

}  // namespace testing_support

/*
 * Records privilege and exit requests in one list, so that a test can check their order; nothing
 * is shut down.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/session.h"

namespace testing_support {

class FakeSession : public platform::Session {
public:
    bool EnableShutdownPrivilege() override {
        calls.push_back("privilege");
        return true;
    }
    bool ExitWindowsEx(unsigned flags, unsigned reserved) override {
        calls.push_back("exit " + std::to_string(flags) + " " + std::to_string(reserved));
        // The request is logged, then reported as refused.
        return false;
    }
    std::vector<std::string> calls;
};

}  // namespace testing_support

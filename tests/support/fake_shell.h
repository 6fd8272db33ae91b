/*
 * Stands in for opening targets through the shell and for the program's own path, recording
 * requests without starting anything.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/shell.h"

namespace testing_support {

class FakeShell : public platform::Shell {
public:
    long Open(const std::string& target, const std::string& parameters, const std::string& directory) override {
        opened.push_back(target);
        // Parameters and directory hold the latest call's values, while `opened` grows with each
        // call.
        lastParameters = parameters;
        lastDirectory = directory;
        return 42;
    }
    std::vector<std::string> opened;
    std::string lastParameters;
    std::string lastDirectory;
};

class FakeModule : public platform::Module {
public:
    std::string ProgramFileName() override { return fileName; }
    std::string fileName = "C:\\Program Files\\Dalvoren\\dalvoren.exe";
};

}  // namespace testing_support

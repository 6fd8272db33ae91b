#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/process.h"

namespace testing_support {

class FakeProcesses : public platform::Processes {
public:
    struct StartRecord {
        std::string commandLine;
        std::uint32_t creationFlags = 0;
        std::uint16_t showCommand = 0;
        std::string directory;  // the current directory at the start
    };

    std::uint32_t ChangeDirectory(const std::string& path) override;
    std::string CurrentDirectory() override { return currentDirectory; }
    platform::ProcessStart Start(const std::string& commandLine, std::uint32_t creationFlags,
                                 std::uint16_t showCommand) override;

    std::string currentDirectory = "C:\\Start";
    std::map<std::string, std::uint32_t> missingDirectories;  // path → error code of the change
    std::function<std::uint32_t(const std::string& commandLine)> startError;  // 0 = starts
    std::vector<std::string> directoryChanges;
    std::vector<StartRecord> starts;
    int waits = 0;
};

}  // namespace testing_support

#include "fake_process.h"

namespace testing_support {

namespace {

class FakeStartedProcess : public platform::StartedProcess {
public:
    explicit FakeStartedProcess(int& waits) : waits_(waits) {}
    void WaitForExit() override { ++waits_; }

private:
    int& waits_;
};

}  // namespace

std::uint32_t FakeProcesses::ChangeDirectory(const std::string& path) {
    directoryChanges.push_back(path);
    if (auto missing = missingDirectories.find(path); missing != missingDirectories.end()) return missing->second;
    currentDirectory = path;
    return 0;
}

platform::ProcessStart FakeProcesses::Start(const std::string& commandLine, std::uint32_t creationFlags,
                                            std::uint16_t showCommand) {
    platform::ProcessStart result;
    if (startError) result.error = startError(commandLine);
    if (result.error != 0) return result;
    starts.push_back({commandLine, creationFlags, showCommand, currentDirectory});
    result.process = std::make_unique<FakeStartedProcess>(waits);
    return result;
}

}  // namespace testing_support

#pragma once
// Doubles of the seams that start programs, extract icons and keep the task file.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/icons.h"
#include "platform/process.h"
#include "platform/profile.h"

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

class FakeIcons : public platform::Icons {
public:
    platform::ExtractedIcon Extract(const std::string& fileName, std::uint32_t index) override;
    std::uint32_t Count(const std::string& fileName) override;

    // What a file answers; files not listed have no icons (0).
    std::map<std::string, platform::ExtractResult> files;
    // How many icons a file holds: asked of Count, and an index beyond it gives no icon. A
    // file not listed here answers any index.
    std::map<std::string, std::uint32_t> counts;
    std::vector<std::pair<std::string, std::uint32_t>> calls;  // extractions
    std::vector<std::string> countCalls;
    int liveIcons = 0;
    // "file#index" of an icon this double handed out.
    static std::string Describe(const void* native);
};

// The private-profile functions over files held in memory, texts in UTF-8: names match without
// regard to (ASCII) case; reads drop surrounding blanks and one pair of enclosing quotes and cut to
// the buffer; a text without a Windows-1251 form is not written. The table in profile_contract.h
// runs against this and against the real functions.
class FakeProfile : public platform::Profile {
public:
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          std::size_t bufferSize, std::string_view fileName) override;
    bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                     std::string_view fileName) override;
    bool EraseSection(std::string_view section, std::string_view fileName) override;
    std::vector<std::string> SectionNames(std::string_view fileName) override;
    bool CanReach(std::string_view) override { return reachable; }
    std::vector<platform::ProfileSection> ReadSections(std::size_t bufferSize, std::string_view fileName) override;

    // Test side.
    void Put(std::string_view fileName, std::string_view section, std::string_view key, std::string_view value);
    bool HasSection(std::string_view fileName, std::string_view section) const;
    bool HasFile(std::string_view fileName) const;

    bool failWrites = false;
    bool reachable = true;
    std::string failKey;  // writes of this key fail
    std::vector<std::string> writes;  // "Section/Key=value" and "Section erased", in order
    int sectionNameReads = 0;
    int stringReads = 0;  // GetString calls
    int wholeReads = 0;   // ReadSections calls

private:
    using Keys = std::vector<std::pair<std::string, std::string>>;
    using Sections = std::vector<std::pair<std::string, Keys>>;
    std::vector<std::pair<std::string, Sections>> files_;

    Sections* FindFile(std::string_view fileName, bool create);
    const Sections* FindFile(std::string_view fileName) const;
};

}  // namespace testing_support

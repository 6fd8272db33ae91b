#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/profile.h"

namespace testing_support {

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

#pragma once
// One table of cases for the profile seam, run against the fake (native unit tests) and the real
// private-profile functions (under Wine): what the task file relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/profile.h"

namespace testing_support {

// Works in the file `fileName`, which the caller removes afterwards.
inline void CheckProfileContract(platform::Profile& profile, const std::string& fileName) {
    struct Case {
        const char* key;
        std::string written;
        std::string read;
    };
    const Case cases[] = {
        {"Time", " 9:05", "9:05"},                  // surrounding blanks go
        {"Text", "\"в кавычках\"", "в кавычках"},  // and one pair of quotes
        {"Descript", "", ""},
        {"Run", "понедельник", "понедельник"},
        {"Directory", "C:\\Программы\\№ «1»", "C:\\Программы\\№ «1»"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(profile.WriteString("Program1", c.key, c.written, fileName)) << c.key;
        EXPECT_EQ(profile.GetString("program1", c.key, "-", 1024, fileName), c.read) << c.key;  // names ignore case
    }
    EXPECT_EQ(profile.GetString("Program1", "Missing", "default", 1024, fileName), "default");
    EXPECT_EQ(profile.GetString("Missing", "Text", "", 1024, fileName), "");

    // The buffer counts characters: a long Cyrillic value is cut after 1023 of them.
    std::string longText;
    for (int i = 0; i < 1500; ++i) longText += "ж";
    ASSERT_TRUE(profile.WriteString("Program2", "Text", longText, fileName));
    EXPECT_EQ(profile.GetString("Program2", "Text", "", 1024, fileName), longText.substr(0, 1023 * 2));

    // A text that Windows-1251 cannot hold is refused and nothing, not even a "?", is written.
    EXPECT_FALSE(profile.WriteString("Program1", "FileName", "C:\\Café\\app.exe", fileName));
    EXPECT_EQ(profile.GetString("Program1", "FileName", "none", 1024, fileName), "none");

    // The section names in one read, in file order; none for a missing file.
    EXPECT_EQ(profile.SectionNames(fileName), (std::vector<std::string>{"Program1", "Program2"}));
    EXPECT_TRUE(profile.SectionNames(fileName + ".missing").empty());

    // The whole file in one read holds what the single reads give, cut to the same buffer.
    const std::vector<platform::ProfileSection> whole = profile.ReadSections(1024, fileName);
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_EQ(whole[0].name, "Program1");
    ASSERT_EQ(whole[0].values.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(whole[0].values[i].first, cases[i].key);
        EXPECT_EQ(whole[0].values[i].second, cases[i].read) << cases[i].key;
    }
    EXPECT_EQ(whole[1].values, (std::vector<std::pair<std::string, std::string>>{{"Text", longText.substr(0, 1023 * 2)}}));
    EXPECT_EQ(profile.ReadSections(4, fileName)[1].values[0].second, "жжж");
    EXPECT_TRUE(profile.ReadSections(1024, fileName + ".missing").empty());

    ASSERT_TRUE(profile.EraseSection("PROGRAM1", fileName));
    EXPECT_EQ(profile.SectionNames(fileName), std::vector<std::string>{"Program2"});
    EXPECT_EQ(profile.GetString("Program1", "Run", "gone", 1024, fileName), "gone");
    EXPECT_EQ(profile.GetString("Program2", "Text", "", 4, fileName), "жжж");
}

}  // namespace testing_support

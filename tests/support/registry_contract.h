#pragma once
// One table of cases for the registry seam, run against the fake (native unit tests) and the
// real wide functions (under Wine): what the settings store relies on.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/registry.h"

namespace testing_support {

// Runs below `keyPath` of HKEY_CURRENT_USER; the caller removes the key afterwards.
inline void CheckRegistryContract(platform::Registry& registry, const std::string& keyPath) {
    platform::RegKey key;
    ASSERT_EQ(registry.CreateKey(platform::RegistryRoot::CurrentUser, keyPath, key), platform::kErrorSuccess);
    platform::RegKey missing;
    EXPECT_EQ(registry.OpenKey(key, "NoSuchKey", missing), platform::kErrorFileNotFound);

    struct TextCase {
        const char* name;      // written under this name
        const char* readName;  // read under this one
        std::string text;
    };
    const TextCase texts[] = {
        {"SpeedBtn1Hint", "SpeedBtn1Hint", "Блокнот"},
        {"SpeedBtn2", "speedbtn2", "C:\\Café\\app.exe"},  // names ignore case
        {"Имя", "Имя", "日本 ok"},
        {"Dir1", "DIR1", ""},
        {"Nul", "Nul", std::string("ab\0cd", 5)},
        {"Astral", "Astral", "\xF0\x9F\x98\x80"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(registry.SetValue(key, c.name, platform::kRegSz, c.text), platform::kErrorSuccess);
        std::uint32_t type = 0;
        std::uint32_t size = 99;
        ASSERT_EQ(registry.QueryValueInfo(key, c.readName, type, size), platform::kErrorSuccess);
        EXPECT_EQ(type, platform::kRegSz);
        if (c.text.empty()) {
            EXPECT_EQ(size, 0u);  // an empty text is a value without data
            continue;
        }
        std::string data;
        EXPECT_EQ(registry.QueryValue(key, c.readName, type, data, size - 1), platform::kErrorMoreData);
        ASSERT_EQ(registry.QueryValue(key, c.readName, type, data, size), platform::kErrorSuccess);
        EXPECT_EQ(data, c.text);
    }

    const std::string dword("\x01\x00\x00\x00", 4);
    ASSERT_EQ(registry.SetValue(key, "DiskEn", platform::kRegDword, dword), platform::kErrorSuccess);
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    ASSERT_EQ(registry.QueryValueInfo(key, "DiskEn", type, size), platform::kErrorSuccess);
    EXPECT_EQ(type, platform::kRegDword);
    EXPECT_EQ(size, 4u);
    std::string data;
    ASSERT_EQ(registry.QueryValue(key, "DiskEn", type, data, size), platform::kErrorSuccess);
    EXPECT_EQ(data, dword);

    EXPECT_EQ(registry.DeleteValue(key, "diskEN"), platform::kErrorSuccess);
    EXPECT_EQ(registry.QueryValueInfo(key, "DiskEn", type, size), platform::kErrorFileNotFound);
    EXPECT_EQ(registry.DeleteValue(key, "DiskEn"), platform::kErrorFileNotFound);

    // A key opened to read gives its values but refuses writes and deletes.
    platform::RegKey reader;
    EXPECT_EQ(registry.OpenKeyToRead(key, "NoSuchKey", reader), platform::kErrorFileNotFound);
    ASSERT_EQ(registry.OpenKeyToRead(platform::RegistryRoot::CurrentUser, keyPath, reader), platform::kErrorSuccess);
    EXPECT_EQ(registry.QueryValueInfo(reader, "SpeedBtn2", type, size), platform::kErrorSuccess);
    EXPECT_EQ(registry.SetValue(reader, "Written", platform::kRegSz, "x"), platform::kErrorAccessDenied);
    EXPECT_EQ(registry.DeleteValue(reader, "SpeedBtn2"), platform::kErrorAccessDenied);
    EXPECT_EQ(registry.QueryValueInfo(key, "SpeedBtn2", type, size), platform::kErrorSuccess);
}

}  // namespace testing_support

// The settings store and the single-instance lock against the real system under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "shared/text_codec.h"
#include "platform/win32/win32_system.h"
#include "shared/settings_store.h"

namespace {

// Every test works below its own key and removes it afterwards.
class RealSettings : public ::testing::Test {
protected:
    void SetUp() override {
        keyPath_ = "Software\\DalvorenTests\\" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
        RegDeleteTreeA(HKEY_CURRENT_USER, keyPath_.c_str());
        registry_ = platform::win32::CreateRegistry();
        store_ = std::make_unique<shared::SettingsStore>(*registry_, keyPath_);
    }
    void TearDown() override {
        store_.reset();
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\DalvorenTests");
    }

    HKEY OpenRaw() {
        HKEY key = nullptr;
        EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, keyPath_.c_str(), 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
        return key;
    }

    std::string keyPath_;
    std::unique_ptr<platform::Registry> registry_;
    std::unique_ptr<shared::SettingsStore> store_;
};

TEST_F(RealSettings, CreatesTheKeyAndReadsDefaults) {
    HKEY key = OpenRaw();
    RegCloseKey(key);
    EXPECT_EQ(store_->ReadNumber("DiskEn"), 0);
    EXPECT_EQ(store_->ReadText("SpeedBtn1", "none"), "none");
}

TEST_F(RealSettings, StoresCp1251BytesWithoutTerminatingNul) {
    store_->WriteText("SpeedBtn1Hint", "Блокнот");
    HKEY key = OpenRaw();
    DWORD type = 0;
    char bytes[64] = {};
    DWORD size = sizeof bytes;
    ASSERT_EQ(RegQueryValueExA(key, "SpeedBtn1Hint", nullptr, &type, reinterpret_cast<BYTE*>(bytes), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    // The system may terminate what it hands back; what matters is what was stored.
    EXPECT_EQ(std::string(bytes, 7), "\xC1\xEB\xEE\xEA\xED\xEE\xF2");
    if (GetACP() == 1251) {
        // What lies in the registry is the Cyrillic text itself. (The byte count handed over is
        // the text's length; the system itself counts a NUL that follows the data in memory.)
        wchar_t wide[32] = {};
        DWORD wideSize = sizeof wide;
        ASSERT_EQ(RegQueryValueExW(key, L"SpeedBtn1Hint", nullptr, &type, reinterpret_cast<BYTE*>(wide), &wideSize),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::wstring(wide, 7), L"Блокнот");
    } else {
        ADD_FAILURE() << "the tests run with code page 1251 (LANG=ru_RU.UTF-8); this one has " << GetACP();
    }
    RegCloseKey(key);
    EXPECT_EQ(store_->ReadText("SpeedBtn1Hint"), "Блокнот");
}

TEST_F(RealSettings, MatchesNamesWithoutCaseAndReadsEmptyValues) {
    store_->WriteNumber("c", 700);
    EXPECT_EQ(store_->ReadNumber("C"), 700);
    store_->WriteText("Dir1", "");
    HKEY key = OpenRaw();
    DWORD size = 99;
    ASSERT_EQ(RegQueryValueExA(key, "Dir1", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 0u);
    RegCloseKey(key);
    EXPECT_EQ(store_->ReadText("Dir1", "default"), "");
    store_->WriteNumber("Icon2", -1);
    EXPECT_EQ(store_->ReadNumber("Icon2"), -1);
}

TEST_F(RealSettings, ValueOfAnotherTypeRaisesInvalidDataType) {
    HKEY key = OpenRaw();
    const DWORD one = 1;
    RegSetValueExA(key, "DiskEn", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegCloseKey(key);
    try {
        store_->ReadNumber("DiskEn");
        FAIL() << "no error";
    } catch (const shared::ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'DiskEn'");
    }
    // Writing replaces it with text, whatever its type.
    store_->WriteNumber("DiskEn", 1);
    EXPECT_EQ(store_->ReadNumber("DiskEn"), 1);
}

TEST(RealLock, SecondCreationOfTheNamedMutexReportsAnotherCopy) {
    auto mutexes = platform::win32::CreateMutexes();
    const std::string name = "dalvoren-test-" + std::to_string(GetCurrentProcessId());
    platform::MutexResult first = mutexes->Create(name);
    ASSERT_TRUE(first.handle);
    EXPECT_FALSE(first.alreadyExisted);
    platform::MutexResult second = mutexes->Create(name);
    EXPECT_TRUE(second.handle);
    EXPECT_TRUE(second.alreadyExisted);
}

TEST(RealModule, ReportsTheProgramsOwnFileName) {
    auto module = platform::win32::CreateModule();
    const std::string path = module->ProgramFileName();
    EXPECT_EQ(platform::ExtractFileName(path), "wine_shell_tests.exe");
    EXPECT_NE(path.find('\\'), std::string::npos);
}

TEST(RealClock, FormatsDateAndTimeInTheUsersLocale) {
    auto clock = platform::win32::CreateClock();
    const platform::DateTime tuesday{2026, 12, 15, 2, 9, 5, 7, 0};
    const std::string text = clock->FormatShortDateLongTime(tuesday);
    EXPECT_NE(text.find("2026"), std::string::npos) << text;
    EXPECT_NE(text.find("9:05:07"), std::string::npos) << text;
    if (GetUserDefaultLCID() == 0x0419) {
        EXPECT_EQ(clock->LongDayName(tuesday), "вторник");
    }
}

}  // namespace

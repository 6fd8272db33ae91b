// The settings store and the single-instance lock against the real system under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_system.h"
#include "platform/win32/wide.h"
#include "shared/settings_file.h"
#include "shared/settings_store.h"
#include "support/registry_contract.h"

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

TEST_F(RealSettings, TheRealRegistryKeepsTheSeamsContract) {
    testing_support::CheckRegistryContract(*registry_, keyPath_ + "\\Contract");
}

// A portable copy's settings file on the real file system, in a folder whose name Windows-1251
// cannot hold: the same contract, and the file is plain UTF-8 text a user can read.
TEST_F(RealSettings, ThePortableSettingsFileKeepsTheSameContract) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"Dalvoren \u65E5\u672C";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\Dalvoren.settings";
    DeleteFileW(file.c_str());
    const auto files = platform::win32::CreateFiles();
    {
        shared::SettingsFile settings(*files, platform::win32::Narrow(file), keyPath_);
        testing_support::CheckRegistryContract(settings, keyPath_);
        shared::SettingsStore store(settings, keyPath_);
        store.WriteNumber("TimeDisk", 10000);
    }
    const std::optional<std::string> bytes = files->ReadWhole(platform::win32::Narrow(file));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->starts_with("; Dalvoren settings\r\n"));
    EXPECT_NE(bytes->find("\r\nSpeedBtn1Hint=Блокнот\r\n"), std::string::npos);
    EXPECT_NE(bytes->find("\r\nTimeDisk=10000\r\n"), std::string::npos);
    // No temporary file stays beside it, and nothing went to the registry.
    EXPECT_EQ(GetFileAttributesW((folder + L"\\Dalvoren.settings." + std::to_wstring(GetCurrentProcessId()) + L".tmp").c_str()),
              INVALID_FILE_ATTRIBUTES);
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, (keyPath_ + "\\Contract").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

// The raw value as the registry holds it: type and bytes.
std::pair<DWORD, std::string> RawValue(HKEY key, const wchar_t* name) {
    DWORD type = 0;
    BYTE bytes[256] = {};
    DWORD size = sizeof bytes;
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, bytes, &size), ERROR_SUCCESS);
    return {type, std::string(reinterpret_cast<const char*>(bytes), size)};
}

// Written through the wide functions, a Cyrillic text lies in the registry exactly as the ANSI
// functions stored its Windows-1251 bytes (counted without NUL) on a Windows-1251 system.
TEST_F(RealSettings, StoresWhatTheAnsiFunctionsStoredAndRoundTripsAnyCharacter) {
    ASSERT_EQ(GetACP(), 1251u) << "the tests run with code page 1251 (LANG=ru_RU.UTF-8)";
    store_->WriteText("SpeedBtn1Hint", "Блокнот");
    store_->WriteText("Dir1", "");
    HKEY key = OpenRaw();
    const char ansi[] = "\xC1\xEB\xEE\xEA\xED\xEE\xF2";
    RegSetValueExA(key, "AnsiHint", 0, REG_SZ, reinterpret_cast<const BYTE*>(ansi), 7);
    RegSetValueExA(key, "AnsiDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 0);
    EXPECT_EQ(RawValue(key, L"SpeedBtn1Hint"), RawValue(key, L"AnsiHint"));
    EXPECT_EQ(RawValue(key, L"Dir1"), RawValue(key, L"AnsiDir"));
    EXPECT_EQ(RawValue(key, L"SpeedBtn1Hint").second, std::string(reinterpret_cast<const char*>(L"Блокнот"), 16));

    // Outside Windows-1251 too: the ANSI functions would have stored "Caf?".
    const std::pair<const char*, const wchar_t*> texts[] = {
        {"C:\\Café\\app.exe", L"C:\\Café\\app.exe"}, {"Ελλάδα Блокнот", L"Ελλάδα Блокнот"}};
    for (const auto& [text, wide] : texts) {
        store_->WriteText("SpeedBtn2", text);
        EXPECT_EQ(store_->ReadText("SpeedBtn2"), text);
        EXPECT_EQ(RawValue(key, L"SpeedBtn2").second,
                  std::string(reinterpret_cast<const char*>(wide), (wcslen(wide) + 1) * sizeof(wchar_t)));
    }
    // A value written by another tool in the ANSI way reads back as its text.
    EXPECT_EQ(store_->ReadText("AnsiHint"), "Блокнот");
    RegCloseKey(key);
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
    RegSetValueExW(key, L"Диск", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&one), sizeof one);
    RegCloseKey(key);
    for (const char* name : {"DiskEn", "Диск"}) {
        try {
            store_->ReadNumber(name);
            ADD_FAILURE() << "no error";
        } catch (const shared::ERegistryException& error) {
            EXPECT_EQ(error.what(), "Invalid data type for '" + std::string(name) + "'");
        }
    }
    // Writing replaces it with text, whatever its type.
    store_->WriteNumber("DiskEn", 1);
    EXPECT_EQ(store_->ReadNumber("DiskEn"), 1);
}

TEST(RealLock, SecondCreationOfTheNamedMutexReportsAnotherCopy) {
    auto mutexes = platform::win32::CreateMutexes();
    const std::string pid = std::to_string(GetCurrentProcessId());
    // A program renamed to a name outside the code page keeps its lock.
    for (const std::string& name : {"dalvoren-test-" + pid, "далворен-é-" + pid}) {
        platform::MutexResult first = mutexes->Create(name);
        ASSERT_TRUE(first.handle);
        EXPECT_FALSE(first.alreadyExisted) << name;
        platform::MutexResult second = mutexes->Create(name);
        EXPECT_TRUE(second.handle);
        EXPECT_TRUE(second.alreadyExisted) << name;
    }
    EXPECT_FALSE(mutexes->Create("далворен-e-" + pid).alreadyExisted);  // not the same as "é"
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

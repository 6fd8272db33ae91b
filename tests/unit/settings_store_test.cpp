/*
 * Exercises the number parser and the registry-backed settings store against a fake registry held
 * in memory. Store tests build their own FakeRegistry and then a SettingsStore over it, so the
 * constructor meets whatever failure flags are set by then, and flags set later hit the calls that
 * follow. Put and Get on the fake go around the store, which lets a test plant a value the store
 * would not write itself, or see exactly what it wrote. The error table relies on this order:
 * construct, arrange the failure, then act.
 */
#include "shared/settings_store.h"
#include "shared/number_reader.h"

#include <gtest/gtest.h>

#include "support/fake_registry.h"
#include "support/registry_contract.h"

namespace {

using shared::SettingsStore;
using testing_support::FakeRegistry;

// The tests never pass this path to the store, so it has to match the key the store opens by
// itself.
constexpr const char* kKey = "HKCU\\Software\\Dalvoren";

// Hexadecimal is read as 32 bits and may wrap to a negative: "$FFFFFFFF" gives -1, while
// "$100000000" needs a 33rd bit and is refused. Decimal is held to the signed range, so 2147483648
// fails. Leading blanks pass before a decimal, but not a tab, nor blanks before "0x"; a trailing
// blank fails too.
TEST(ParseNumber, FollowsTheStoreRules) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"0x1F", 31},         {"0X1f", 31},          {"$1F", 31},           {"  42", 42},
        {"-7", -7},           {"+7", 7},             {"0", 0},              {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},                  {"$FFFFFFFF", -1},     {"10000", 10000},
        {"42 ", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt}, {"", std::nullopt},
        {"   ", std::nullopt}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
        {"0x", std::nullopt},  {"$", std::nullopt},  {"-", std::nullopt},   {"-$1", std::nullopt},
        {" 0x1F", std::nullopt}, {"$100000000", std::nullopt}, {"\t1", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    // The quotes in the failure message make the blank and empty cases visible.
    for (const Case& c : cases) EXPECT_EQ(shared::ParseNumber(c.text), c.expected) << '"' << c.text << '"';
}

// A window's conversion: the store's rules without "0x", a failure raised with the text.
TEST(StrToInt, TheStoreRulesWithoutTheCPrefix) {
    EXPECT_EQ(shared::StrToInt("  42"), 42);
    EXPECT_EQ(shared::StrToInt("$1F"), 31);
    EXPECT_EQ(shared::StrToInt("-7"), -7);
    // "0x1F" is the case that differs from ParseNumber, which reads it as 31.
    for (const char* bad : {"0x1F", "", "1.5", "50%", "2147483648"}) {
        try {
            // The result is dropped on purpose: getting past this call means nothing was thrown,
            // and the next line reports it.
            shared::StrToInt(bad);
            ADD_FAILURE() << bad;
        } catch (const shared::EConvertError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(bad) + "' is not a valid integer value");
        }
    }
}

TEST(SettingsStore, CreatesItsKeyAndReadsDefaultsOnFirstStart) {
    FakeRegistry registry;
    SettingsStore store(registry);
    // Construction alone creates the key, before any value is read or written.
    EXPECT_TRUE(registry.KeyExists(kKey));
    EXPECT_EQ(store.ReadText("SpeedBtn1"), "");
    EXPECT_EQ(store.ReadText("SpeedBtn1", "x"), "x");
    EXPECT_EQ(store.ReadNumber("DiskEn"), 0);
    EXPECT_EQ(store.ReadNumber("TimeDisk", 5), 5);
    // Each operation opens the key afresh and closes that handle again.
    EXPECT_EQ(registry.OpenHandles(), 1);
}

TEST(FakeRegistry, KeepsTheContractOfTheRealOne) {
    FakeRegistry registry;
    testing_support::CheckRegistryContract(registry, "Software\\DalvorenTests");
}

TEST(SettingsStore, HandsTextToTheRegistryAsItIs) {
    FakeRegistry registry;
    SettingsStore store(registry);
    // Any character: the registry is written through its wide functions.
    for (const char* text : {"Блокнот", "C:\\Café\\app.exe"}) {
        store.WriteText("SpeedBtn1Hint", text);
        const auto* value = registry.Get(kKey, "SpeedBtn1Hint");
        // ASSERT ends the test here, because the next lines dereference the pointer.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->type, platform::kRegSz);
        EXPECT_EQ(value->data, text);
        EXPECT_EQ(store.ReadText("SpeedBtn1Hint"), text);
    }
    EXPECT_EQ(registry.OpenHandles(), 1);
}

TEST(SettingsStore, NumbersAreDecimalTextAndNamesIgnoreCase) {
    FakeRegistry registry;
    SettingsStore store(registry);
    store.WriteNumber("Icon3", -1);
    // Written as "c" and read below as "C", which must find the same value.
    store.WriteNumber("c", 700);
    store.WriteNumber("TimeDisk", 10000);
    EXPECT_EQ(registry.Get(kKey, "Icon3")->data, "-1");
    EXPECT_EQ(registry.Get(kKey, "TimeDisk")->data, "10000");
    EXPECT_EQ(store.ReadNumber("Icon3"), -1);
    EXPECT_EQ(store.ReadNumber("C"), 700);

    registry.Put(kKey, "MinPhys", {platform::kRegSz, "1.5"});
    // Text that is present but not a whole number yields the caller's default, 9, and not an
    // error.
    EXPECT_EQ(store.ReadNumber("MinPhys", 9), 9);
}

TEST(SettingsStore, ReadsTextValues) {
    FakeRegistry registry;
    SettingsStore store(registry);
    registry.Put(kKey, "Empty", {platform::kRegSz, ""});
    // The explicit length 5 keeps the bytes after the NUL, which a plain C string would lose; the
    // read must still stop at "ab".
    registry.Put(kKey, "Nul", {platform::kRegSz, std::string("ab\0cd", 5)});
    registry.Put(kKey, "Expand", {platform::kRegExpandSz, "%TEMP%"});
    registry.Put(kKey, "EmptyDword", {platform::kRegDword, ""});
    EXPECT_EQ(store.ReadText("Empty", "default"), "");
    EXPECT_EQ(store.ReadText("Nul"), "ab");
    EXPECT_EQ(store.ReadText("Expand"), "%TEMP%");
    // Empty data reads as empty text even under a number type, neither raising the type error nor
    // falling back to "d".
    EXPECT_EQ(store.ReadText("EmptyDword", "d"), "");
}

TEST(SettingsStore, RaisesTheStoreErrors) {
    struct Case {
        const char* what;
        void (*arrange)(FakeRegistry&);
        void (*act)(SettingsStore&);
        const char* message;
    };
    const Case cases[] = {
        {"wrong type",
         [](FakeRegistry& r) { r.Put(kKey, "DiskEn", {platform::kRegDword, std::string("\1\0\0\0", 4)}); },
         [](SettingsStore& s) { s.ReadNumber("DiskEn"); }, "Invalid data type for 'DiskEn'"},
        {"wrong type, Cyrillic name",
         [](FakeRegistry& r) { r.Put(kKey, "Диск", {platform::kRegBinary, "\x01"}); },
         [](SettingsStore& s) { s.ReadText("Диск"); }, "Invalid data type for 'Диск'"},
        {"data unreadable",
         [](FakeRegistry& r) {
             r.Put(kKey, "Dir1", {platform::kRegSz, "C:\\"});
             // The value exists, so the failure comes from fetching its data; a missing value
             // would quietly give the default.
             r.failQueryData = true;
         },
         [](SettingsStore& s) { s.ReadText("Dir1"); }, "Failed to get data for 'Dir1'"},
        {"key not creatable", [](FakeRegistry& r) { r.failCreate = true; },
         [](SettingsStore& s) { s.WriteText("Dir1", "x"); }, "Failed to create key "},
        {"value not settable", [](FakeRegistry& r) { r.failSet = true; },
         [](SettingsStore& s) { s.WriteNumber("MemEn", 1); }, "Failed to set data for 'MemEn'"},
    };
    for (const Case& c : cases) {
        FakeRegistry registry;
        SettingsStore store(registry);
        // Arranged after construction, so the store already has its key and the failure strikes
        // the operation under test.
        c.arrange(registry);
        try {
            c.act(store);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const shared::ERegistryException& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

TEST(SettingsStore, WithoutAKeyReadsDefaultsAndWritesFailOrDoNothing) {
    FakeRegistry registry;
    // Set before the constructor runs, so the key is never created: reads fall back to the default
    // and writes throw.
    registry.failCreate = true;
    SettingsStore store(registry);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(store.ReadNumber("TimeDisk", 3), 3);
    EXPECT_THROW(store.WriteNumber("TimeDisk", 1), shared::ERegistryException);

    FakeRegistry unopenable;
    SettingsStore other(unopenable);
    // The reverse order of the case above: the key is created first, and only later opens fail.
    unopenable.failOpen = true;
    EXPECT_EQ(other.ReadText("SpeedBtn1", "d"), "d");
    EXPECT_NO_THROW(other.WriteText("SpeedBtn1", "x"));  // cannot open after creating: nothing written
    EXPECT_EQ(unopenable.Get(kKey, "SpeedBtn1"), nullptr);
}

}  // namespace

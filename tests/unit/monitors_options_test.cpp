#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monitors/auto_run_entry.h"
#include "support/fake_registry.h"

namespace {

using testing_support::FakeRegistry;

constexpr const char* kMachineRun = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kUserRun = "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kRenamed = "\"C:\\Program Files\\Tools\\dv2.exe\"";

std::optional<std::string> Entry(const FakeRegistry& registry, const char* key) {
    const auto* value = registry.Get(key, "Dalvoren");
    return value ? std::optional(value->data) : std::nullopt;
}

TEST(AutoRunEntry, TheEntryIsTheRunningProgramsOwnPathInQuotes) {
    EXPECT_EQ(monitors::QuotedProgramPath("C:\\Program Files\\Tools\\dv2.exe"), kRenamed);
}

TEST(AutoRunEntry, AddingAndRemovingUnderTheMachineAndTheUserKeys) {
    enum class Op { Register, Unregister };
    struct Case {
        const char* what;
        std::vector<std::string> readOnly;  // keys the user may not write
        std::optional<std::string> machineBefore, userBefore;
        Op op;
        bool result;
        std::optional<std::string> machineAfter, userAfter;
        bool existsAfter;
    };
    const std::vector<std::string> machineDenied = {"HKLM"};
    const std::vector<std::string> bothDenied = {"HKLM", kUserRun};
    const Case cases[] = {
        {"added machine-wide", {}, {}, {}, Op::Register, true, kRenamed, {}, true},
        {"the machine key refuses: added for the user", machineDenied, {}, {}, Op::Register, true, {}, kRenamed, true},
        {"no key may be written", bothDenied, {}, {}, Op::Register, false, {}, {}, false},
        {"an entry exists machine-wide: untouched", {}, "\"D:\\old.exe\" -x", {}, Op::Register, false,
         "\"D:\\old.exe\" -x", {}, true},
        {"an entry exists for the user: none added machine-wide", {}, {}, "old", Op::Register, false, {}, "old", true},
        {"removed from both", {}, "a", "b", Op::Unregister, true, {}, {}, false},
        {"the machine entry may not be removed: the user's goes", machineDenied, "a", "b", Op::Unregister, true, "a",
         {}, true},
        {"only a machine entry, not removable", machineDenied, "a", {}, Op::Unregister, false, "a", {}, true},
        {"nothing to remove", {}, {}, {}, Op::Unregister, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        FakeRegistry registry;
        if (c.machineBefore) registry.Put(kMachineRun, "Dalvoren", {platform::kRegSz, *c.machineBefore});
        if (c.userBefore) registry.Put(kUserRun, "Dalvoren", {platform::kRegSz, *c.userBefore});
        registry.readOnlyKeys = c.readOnly;
        monitors::AutoRunEntry entry(registry);
        entry.SetAutoRegister(false);
        entry.SetAppItemName("Dalvoren");
        entry.SetAppName(kRenamed);
        EXPECT_EQ(c.op == Op::Register ? entry.RegisterEntry() : entry.UnregisterEntry(), c.result) << c.what;
        EXPECT_EQ(Entry(registry, kMachineRun), c.machineAfter) << c.what;
        EXPECT_EQ(Entry(registry, kUserRun), c.userAfter) << c.what;
        EXPECT_EQ(entry.EntryExists(), c.existsAfter) << c.what;
        EXPECT_EQ(registry.OpenHandles(), 0) << c.what;
    }
}

TEST(AutoRunEntry, WithoutANameNothingIsDoneAndAutoRegisterAddsOnDestruction) {
    FakeRegistry registry;
    {
        monitors::AutoRunEntry entry(registry);
        entry.SetAutoRegister(false);
        entry.SetAppName(kRenamed);
        EXPECT_FALSE(entry.RegisterEntry());
        EXPECT_FALSE(entry.UnregisterEntry());
        EXPECT_FALSE(registry.KeyExists(kMachineRun));
    }
    {
        monitors::AutoRunEntry entry(registry);
        entry.SetAppItemName("Dalvoren");
        entry.SetAppName(kRenamed);
        EXPECT_TRUE(entry.AutoRegister());
    }
    EXPECT_EQ(Entry(registry, kMachineRun), kRenamed);
}

}  // namespace

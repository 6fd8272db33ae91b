// The settings store over values another tool may have left in the key: any type, any data, any
// character in names and texts (the registry seam gives UTF-8). A text value reads as its text up
// to the first NUL and as a number by the number rules; any other value with data raises exactly
// "Invalid data type for '<name>'"; a written text reads back unchanged whatever was there before,
// characters Windows-1251 lacks included; a key that cannot be opened or created and a value that
// cannot be set give the documented defaults and messages and change nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "property.h"
#include "shared/number_reader.h"
#include "shared/settings_store.h"
#include "support/fake_registry.h"
#include "utf8.h"

using testing_support::FakeRegistry;

namespace {

constexpr const char* kKeyPath = "HKCU\\Software\\Dalvoren";
constexpr std::uint32_t kTypes[] = {platform::kRegSz, platform::kRegExpandSz, platform::kRegBinary,
                                    platform::kRegDword, platform::kRegNone, 7 /* REG_MULTI_SZ */, 11 /* QWORD */};

std::string Message(const std::function<void()>& read) {
    try {
        read();
    } catch (const shared::ERegistryException& e) {
        return e.what();
    }
    return {};
}

std::string CutAtNul(std::string text) {
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    FakeRegistry registry;
    shared::SettingsStore store(registry);

    for (int i = 0; i < 4 && input.remaining_bytes() > 0; ++i) {
        // Names are unique by their prefix and hold no NUL (the registry has none in names).
        std::string rawName = input.ConsumeRandomLengthString(24);
        std::erase(rawName, '\0');
        const std::string name = "V" + std::to_string(i) + ":" + fuzz::AnyText(rawName);
        const std::uint32_t type = input.PickValueInArray(kTypes);
        const std::string raw = input.ConsumeRandomLengthString(64);
        const std::int32_t fallback = input.ConsumeIntegral<std::int32_t>();
        const bool text = type == platform::kRegSz || type == platform::kRegExpandSz;
        // A text comes through the seam as UTF-8; other types as their bytes.
        const std::string bytes = text ? fuzz::AnyText(raw) : raw;
        registry.Put(kKeyPath, name, {type, bytes});

        if (text || bytes.empty()) {
            const std::string expected = CutAtNul(bytes);
            fuzz::Require(store.ReadText(name, "default") == expected, "a text value reads as its text",
                          fuzz::Escaped(bytes));
            fuzz::Require(store.ReadNumber(name, fallback) == shared::ParseNumber(CutAtNul(bytes)).value_or(fallback),
                          "a text value reads as a number by the number rules", fuzz::Escaped(bytes));
        } else {
            const std::string expected = "Invalid data type for '" + name + "'";
            fuzz::Require(Message([&] { store.ReadText(name); }) == expected, "ReadText of a non-text value",
                          fuzz::Escaped(Message([&] { store.ReadText(name); })));
            fuzz::Require(Message([&] { store.ReadNumber(name, fallback); }) == expected,
                          "ReadNumber of a non-text value");
        }
        if (!bytes.empty()) {
            registry.failQueryData = true;
            fuzz::Require(Message([&] { store.ReadText(name); }) == "Failed to get data for '" + name + "'",
                          "a read that fails after the size names the value");
            registry.failQueryData = false;
        }

        // The system's calls failing: a key that cannot be opened reads as the default and a
        // write does nothing; one that cannot be created, or a value that cannot be set, raises
        // the store's message and leaves the value as it was.
        const FakeRegistry::Value* current = registry.Get(kKeyPath, name);
        const FakeRegistry::Value kept = current ? *current : FakeRegistry::Value{};
        const std::string attempt = fuzz::AnyText(CutAtNul(input.ConsumeRandomLengthString(16)));
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 1:
                registry.failOpen = true;
                fuzz::Require(store.ReadText(name, "default") == "default" && store.ReadNumber(name, fallback) == fallback,
                              "a key that cannot be opened reads as the default");
                fuzz::Require(Message([&] { store.WriteText(name, attempt); }).empty(),
                              "a write to a key that cannot be opened does nothing, silently");
                break;
            case 2:
                registry.failCreate = true;
                fuzz::Require(Message([&] { store.WriteText(name, attempt); }) == "Failed to create key ",
                              "a key that cannot be created raises \"Failed to create key \"");
                break;
            case 3:
                registry.failSet = true;
                fuzz::Require(Message([&] { store.WriteNumber(name, fallback); }) == "Failed to set data for '" + name + "'",
                              "a value that cannot be set is named");
                break;
            default: break;
        }
        registry.failOpen = registry.failCreate = registry.failSet = false;
        const FakeRegistry::Value* after = registry.Get(kKeyPath, name);
        fuzz::Require(after && after->type == kept.type && after->data == kept.data, "a failed write changes nothing");

        // A text without NUL written over the value reads back unchanged, as REG_SZ.
        const std::string written = fuzz::AnyText(CutAtNul(input.ConsumeRandomLengthString(64)));
        store.WriteText(name, written);
        fuzz::Require(store.ReadText(name) == written, "a written text reads back unchanged", fuzz::Escaped(written));
        const FakeRegistry::Value* stored = registry.Get(kKeyPath, name);
        fuzz::Require(stored && stored->type == platform::kRegSz && stored->data == written,
                      "a text is stored as REG_SZ, as it is, without a NUL", fuzz::Escaped(written));
    }
    fuzz::Require(store.ReadText("missing", "default") == "default", "a missing value gives the default");

    // A key that can be neither opened nor created at start: every read gives its default and
    // every write is refused, changing nothing.
    registry.failCreate = true;
    shared::SettingsStore keyless(registry);
    registry.failCreate = false;
    registry.Put(kKeyPath, "Present", {platform::kRegSz, "7"});
    fuzz::Require(keyless.ReadText("Present", "default") == "default" && keyless.ReadNumber("Present", -3) == -3,
                  "without its key the store reads defaults");
    fuzz::Require(!Message([&] { keyless.WriteText("Present", "8"); }).empty(), "without its key a write is refused");
    fuzz::Require(registry.Get(kKeyPath, "Present")->data == "7", "without its key nothing is written");
    fuzz::Require(registry.OpenHandles() <= 1, "no key handle is left open but the store's own");
    return 0;
}

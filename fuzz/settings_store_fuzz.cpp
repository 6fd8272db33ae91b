// The settings store over values another tool may have left in the key: any type, any data, any
// character in names and texts (the registry seam gives UTF-8). A text value reads as its text up
// to the first NUL and as a number by the number rules; any other value with data raises exactly
// "Invalid data type for '<name>'"; a written text reads back unchanged whatever was there before,
// characters Windows-1251 lacks included.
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

        // A text without NUL written over the value reads back unchanged, as REG_SZ.
        const std::string written = fuzz::AnyText(CutAtNul(input.ConsumeRandomLengthString(64)));
        store.WriteText(name, written);
        fuzz::Require(store.ReadText(name) == written, "a written text reads back unchanged", fuzz::Escaped(written));
        const FakeRegistry::Value* stored = registry.Get(kKeyPath, name);
        fuzz::Require(stored && stored->type == platform::kRegSz && stored->data == written,
                      "a text is stored as REG_SZ, as it is, without a NUL", fuzz::Escaped(written));
    }
    fuzz::Require(store.ReadText("missing", "default") == "default", "a missing value gives the default");
    return 0;
}

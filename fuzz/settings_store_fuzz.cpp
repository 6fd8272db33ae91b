// The settings store over values another tool may have left in the key: any type, any bytes.
// A text value reads as its text up to the first NUL and as a number by the number rules; any
// other value with data raises exactly "Invalid data type for '<name>'"; a written text reads
// back unchanged whatever was there before.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "property.h"
#include "shared/number_reader.h"
#include "shared/settings_store.h"
#include "shared/text_codec.h"
#include "support/fake_registry.h"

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
        std::string ansiName = "V" + std::to_string(i) + ":" + input.ConsumeRandomLengthString(24);
        std::erase(ansiName, '\0');
        const std::string name = shared::Cp1251ToUtf8(ansiName);
        const std::uint32_t type = input.PickValueInArray(kTypes);
        const std::string bytes = input.ConsumeRandomLengthString(64);
        const std::int32_t fallback = input.ConsumeIntegral<std::int32_t>();
        registry.Put(kKeyPath, ansiName, {type, bytes});

        const bool text = type == platform::kRegSz || type == platform::kRegExpandSz;
        if (text || bytes.empty()) {
            const std::string expected = shared::Cp1251ToUtf8(CutAtNul(bytes));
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
        const std::string written = shared::Cp1251ToUtf8(CutAtNul(input.ConsumeRandomLengthString(64)));
        store.WriteText(name, written);
        fuzz::Require(store.ReadText(name) == written, "a written text reads back unchanged", fuzz::Escaped(written));
        const FakeRegistry::Value* stored = registry.Get(kKeyPath, ansiName);
        fuzz::Require(stored && stored->type == platform::kRegSz && stored->data == shared::Utf8ToCp1251(written),
                      "a text is stored as REG_SZ in Windows-1251 without a NUL");
    }
    fuzz::Require(store.ReadText("missing", "default") == "default", "a missing value gives the default");
    return 0;
}

// The main window started on whatever the settings key holds: any of its value names with any
// type and bytes. The start either completes or stops at one error box naming a value that is
// not text; the monitors run on; nothing but the program's own messages appears; closing the
// window gives back every registry key, icon and hotkey window it took, and no stored value is
// lost or changed on the way.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "property.h"
#include "shared/number_reader.h"
#include "support/main_window_harness.h"

namespace {

std::vector<std::string> ValueNames() {
    std::vector<std::string> names = {"TimeDisk", "DiskEn", "MinPhys", "MinVirt", "MemEn", "TimeMemory", "C", "D"};
    for (int slot = 1; slot <= 12; ++slot) {
        const std::string n = std::to_string(slot);
        for (const std::string& name : {"SpeedBtn" + n, "SpeedBtn" + n + "Hint", "SpeedBtn" + n + "Type",
                                        "Picture" + n + "Name", "Icon" + n, "Dir" + n})
            names.push_back(name);
    }
    return names;
}

const std::vector<std::string> kNames = ValueNames();
constexpr std::uint32_t kTypes[] = {platform::kRegSz, platform::kRegSz, platform::kRegExpandSz, platform::kRegDword,
                                    platform::kRegBinary};
// Numbers the monitors understand, so that the checks run, and texts that are no number.
const char* const kTexts[] = {"1", "0", "1000", "3000", "-1", "2147483647", "0x10", "$FF", "C:\\icons.dll",
                              "C:\\", "Привет", " 7", "9999999999", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    testing_support::MainWindowHarness h;
    h.fake.icons.files["C:\\icons.dll"] = platform::ExtractResult::Icon;
    h.fake.drives.drives['C'] = {.type = platform::DriveType::Fixed, .freeBytes = 1ull << 30, .totalBytes = 8ull << 30};

    std::set<std::string> nonText;
    const int values = input.ConsumeIntegralInRange(0, 16);
    for (int i = 0; i < values; ++i) {
        const std::string& name = kNames[input.ConsumeIntegralInRange<std::size_t>(0, kNames.size() - 1)];
        const std::uint32_t type = input.PickValueInArray(kTypes);
        const std::string bytes =
            input.ConsumeBool() ? input.PickValueInArray(kTexts) : input.ConsumeRandomLengthString(16);
        h.fake.registry.Put(h.kSettingsKey, name, {type, bytes});
        if (type != platform::kRegSz && type != platform::kRegExpandSz && !bytes.empty())
            nonText.insert(name);
        else
            nonText.erase(name);
    }

    std::map<std::string, testing_support::FakeRegistry::Value> seeded;
    for (const std::string& name : kNames)
        if (const auto* value = h.fake.registry.Get(h.kSettingsKey, name)) seeded[name] = {value->type, value->data};

    h.app.SetTitle("Dalvoren");
    h.form = std::make_unique<shell::TForm1>(h.app, h.fake.system);
    h.app.SetMainForm(h.form.get());
    h.form->Create();
    const std::size_t steps = h.form->CreationStepsDone();
    h.form->Show();

    const std::vector<std::string> atStart = h.Texts();
    fuzz::Require(atStart.size() <= 1, "the start shows one error box at most");
    if (atStart.empty()) {
        fuzz::Require(steps == 7, "a start without an error runs every step");
    } else {
        const std::string& text = atStart.front();
        const std::string prefix = "Invalid data type for '";
        fuzz::Require(text.starts_with(prefix) && text.ends_with("'"), "the start's error is the store's", text);
        const std::string name = text.substr(prefix.size(), text.size() - prefix.size() - 1);
        fuzz::Require(nonText.contains(name), "the error names a value that is not text", text);
        fuzz::Require(steps < 7, "an error stops the start");
    }
    if (nonText.empty()) fuzz::Require(steps == 7, "text values never stop the start");

    // The monitors and the clock run, the window hides and shows.
    h.app.AdvanceTime(input.ConsumeIntegralInRange(0, 3000));
    h.form->HideToTray();
    h.form->ShowMainWindow();
    h.app.AdvanceTime(input.ConsumeIntegralInRange(0, 1500));
    const std::vector<std::string> texts = h.Texts();
    for (std::size_t i = atStart.size(); i < texts.size(); ++i) {
        const std::string& t = texts[i];
        fuzz::Require(t == "Не достаточно физической памяти" || t == "Не достаточно виртуальной памяти" ||
                          t.starts_with("Недостаточно места на диске ") || t.starts_with("Invalid data type for '"),
                      "only the program's own messages appear", t);
    }

    h.form.reset();
    // Starting, running and closing lose and change no stored value. The start applies the two
    // switches and their intervals through their menu items, which write them back in their
    // plain form: those keep their meaning.
    const auto number = [](const std::string& data) {
        return shared::ParseNumber(data.substr(0, data.find('\0'))).value_or(0);
    };
    for (const auto& [name, value] : seeded) {
        const auto* now = h.fake.registry.Get(h.kSettingsKey, name);
        const std::string detail = name + ": " + std::to_string(value.type) + " " + fuzz::Escaped(value.data) + " -> " +
                                   (now ? std::to_string(now->type) + " " + fuzz::Escaped(now->data) : "gone");
        fuzz::Require(now != nullptr, "no stored value is lost", detail);
        const bool text = value.type == platform::kRegSz || value.type == platform::kRegExpandSz || value.data.empty();
        const bool changed = !(now->type == value.type && now->data == value.data);
        if (text && changed && (name == "DiskEn" || name == "MemEn"))
            fuzz::Require(now->type == platform::kRegSz && (number(now->data) == 1) == (number(value.data) == 1),
                          "a switch written back keeps its meaning: on exactly when 1", detail);
        else if (text && changed && (name == "TimeDisk" || name == "TimeMemory"))
            fuzz::Require(now->type == platform::kRegSz && number(now->data) == number(value.data),
                          "an interval written back keeps its number", detail);
        else
            fuzz::Require(now->type == value.type && now->data == value.data, "no stored value is changed", detail);
    }
    fuzz::Require(h.fake.icons.liveIcons == 0, "closing gives back every icon");
    fuzz::Require(h.fake.registry.OpenHandles() == 0, "closing gives back every registry key");
    fuzz::Require(h.fake.hotkeys.windowsAlive == 0, "closing gives back the hotkey window");
    return 0;
}

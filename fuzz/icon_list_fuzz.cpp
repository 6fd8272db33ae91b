// The icon list over icon files of any count (up to what an icon library's directory can hold),
// files without icons, other files and missing ones, with caching switched on and off between
// loads: the count and the items follow the file, a lazy list extracts each icon once when it is
// first asked for and an eager one every icon at the load, and every icon taken from the system
// is given back when the list loads another file or goes away.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "launcher/icon_list_box.h"
#include "property.h"
#include "support/fake_system.h"
#include "ui/application.h"
#include "ui/form.h"
#include "support/scripted_desktop.h"

namespace {

using platform::ExtractResult;

const std::string kNames[] = {"C:\\a.ico", "C:\\b.dll", "C:\\notes.txt", "C:\\missing.exe", ""};

std::uint32_t AnyCount(FuzzedDataProvider& in) {
    // Mostly small; now and then as many as a library's resource directory can name.
    return in.ConsumeIntegralInRange(0, 63) == 0 ? in.ConsumeIntegralInRange<std::uint32_t>(0, 131070)
                                                  : in.ConsumeIntegralInRange<std::uint32_t>(0, 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    testing_support::FakeIcons icons;
    testing_support::FakeFiles files;
    testing_support::FakeScreen screen;
    testing_support::ScriptedApplication app;
    ui::Form form{app, "Form"};

    // What each name is: an icon file of some count, a file the system takes for no icon file,
    // a file without icons, or nothing on disk.
    for (int i = 0; i < 4; ++i) {
        const std::string& name = kNames[i];
        const int kind = in.ConsumeIntegralInRange(0, 3);
        if (kind == 3) continue;
        files.files[name] = "";
        icons.counts[name] = kind == 2 ? 0 : AnyCount(in);
        icons.files[name] = kind == 1 ? ExtractResult::NotIconFile : ExtractResult::Icon;
    }
    const auto exists = [&](const std::string& name) { return files.FileExists(name); };
    const auto countOf = [&](const std::string& name) -> std::uint32_t {
        const auto c = icons.counts.find(name);
        return exists(name) && c != icons.counts.end() ? c->second : 0;
    };
    const auto gives = [&](const std::string& name, int index) {
        const auto f = icons.files.find(name);
        return f != icons.files.end() && f->second == ExtractResult::Icon && static_cast<std::uint32_t>(index) < countOf(name);
    };

    auto list = std::make_unique<launcher::TIconListBox>(&form, "IconBox", icons, files, screen);
    std::set<int> attached;     // items holding an icon, as the rules say
    std::set<int> eagerFailed;  // items an eager load found no icon for: asking again is allowed
    bool loaded = false;

    for (int step = 0; step < 16 && in.remaining_bytes() > 0; ++step) {
        const std::string before = list->FileName();
        const std::size_t countCalls = icons.countCalls.size();
        const std::size_t calls = icons.calls.size();
        bool reload = false;
        switch (in.ConsumeIntegralInRange(0, 4)) {
            case 0: {
                const std::string& name = in.PickValueInArray(kNames);
                reload = name != before;
                list->SetFileName(name);
                if (!reload)
                    fuzz::Require(icons.countCalls.size() == countCalls && icons.calls.size() == calls,
                                  "the same name loads nothing");
                break;
            }
            case 1: {
                const bool on = in.ConsumeBool();
                reload = !on && list->EnableCaching();
                list->SetEnableCaching(on);
                fuzz::Require(list->EnableCaching() == on, "caching is as set");
                break;
            }
            case 2: {
                const int index = in.ConsumeIntegralInRange(-2, list->Count() + 1);
                const ui::Icon* icon = list->IconOf(index);
                const bool inList = index >= 0 && index < list->Count();
                const bool expected = inList && gives(list->FileName(), index);
                fuzz::Require((icon && *icon) == expected, "an item's icon is the file's icon at that index",
                              std::to_string(index));
                const bool extracts = inList && list->EnableCaching() && !attached.contains(index);
                const std::size_t made = icons.calls.size() - calls;
                fuzz::Require(made == (extracts ? 1u : 0u) || (made == 0 && eagerFailed.contains(index)),
                              "a lazy list extracts an icon once, when first asked; never outside the list");
                if (made == 1 && expected) attached.insert(index);
                break;
            }
            case 3: list->SetAutoDisable(in.ConsumeBool()); break;
            default: list->SetXIcons(in.ConsumeIntegralInRange(-1, 12)); break;
        }
        const std::string& name = list->FileName();
        if (reload) {
            loaded = true;
            attached.clear();
            eagerFailed.clear();
            const std::uint32_t n = countOf(name);
            fuzz::Require(list->NumberOfIcons() == (exists(name) ? static_cast<int>(n) : -1),
                          "the count is the file's, -1 without a file");
            fuzz::Require(list->Count() == static_cast<int>(n), "one item per icon");
            if (n > 0)
                fuzz::Require(list->Items().front() == "0" && list->Items().back() == std::to_string(n - 1),
                              "the items are the icons' numbers");
            fuzz::Require(list->ItemIndex() == (n > 0 ? 0 : -1), "the first item is selected");
            fuzz::Require(icons.countCalls.size() == countCalls + (exists(name) ? 1 : 0),
                          "a load asks the count once, for an existing file only");
            const std::size_t extracted = icons.calls.size() - calls;
            if (list->EnableCaching()) {
                fuzz::Require(extracted == 0, "a lazy load extracts nothing");
            } else {
                fuzz::Require(extracted == n, "an eager load extracts every icon");
                for (std::uint32_t i = 0; i < n && i < 64; ++i)
                    fuzz::Require(icons.calls[calls + i] == std::pair(name, i), "in order");
                for (std::uint32_t i = 0; i < n; ++i)
                    (gives(name, static_cast<int>(i)) ? attached : eagerFailed).insert(static_cast<int>(i));
            }
        }
        fuzz::Require(icons.liveIcons == static_cast<int>(attached.size()),
                      "the list holds exactly its items' icons; the rest are given back");
        fuzz::Require(list->Enabled() == (!list->AutoDisable() || exists(name)), "enabled by the file's existence");
        if (!loaded) fuzz::Require(list->NumberOfIcons() == -1, "-1 before any load");
    }
    list.reset();
    fuzz::Require(icons.liveIcons == 0, "the list gives back every icon when it goes");
    return 0;
}

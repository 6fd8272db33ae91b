#pragma once
// The main window on a scripted desktop, with settings seeded before it is created.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fake_system.h"
#include "shell/main_form.h"
#include "ui/menu.h"
#include "scripted_desktop.h"

namespace testing_support {

struct MainWindowHarness {
    static constexpr const char* kSettingsKey = "HKCU\\Software\\Dalvoren";

    FakeSystem fake;
    testing_support::ScriptedApplication app;
    std::unique_ptr<shell::TForm1> form;

    void Seed(const std::string& name, const std::string& value) {
        fake.registry.Put(kSettingsKey, name, {platform::kRegSz, value});
    }
    std::optional<std::string> Stored(const std::string& name) const {
        const auto* value = fake.registry.Get(kSettingsKey, name);
        return value ? std::optional(value->data) : std::nullopt;
    }
    // Creates the main window as the program's start does and shows it.
    void Start() {
        app.SetTitle("Dalvoren");
        form = std::make_unique<shell::TForm1>(app, fake.system);
        app.SetMainForm(form.get());
        form->Create();
        form->Show();
    }
    // The texts of the message boxes shown so far.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : app.MessageBoxLog()) texts.push_back(box.text);
        return texts;
    }
    // The names of the checked items below a menu item.
    static std::vector<std::string> Checked(const ui::MenuItem& parent) {
        std::vector<std::string> names;
        for (const auto& item : parent.Items())
            if (item->Checked()) names.push_back(item->Name());
        return names;
    }
};

}  // namespace testing_support

#include "fake_hotkeys.h"

namespace testing_support {

namespace {

class FakeHotkeyWindow : public platform::HotkeyWindow {
public:
    explicit FakeHotkeyWindow(FakeHotkeys& system) : system_(system) {}
    ~FakeHotkeyWindow() override {
        // The window gets WM_DESTROY; afterwards the system drops what it still held.
        const platform::HotkeyWindowEvents events = system_.events[this];
        if (events.onDestroy) events.onDestroy();
        std::erase_if(system_.owners, [&](const auto& entry) { return entry.second.window == this; });
        system_.events.erase(this);
        --system_.windowsAlive;
    }

    bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) override {
        system_.calls.push_back({true, id, modifiers, virtualKey});
        for (const auto& [combination, owner] : system_.owners)
            if (owner.window == this && owner.id == id) return false;  // id in use
        if (system_.owners.contains({modifiers, virtualKey})) return false;
        system_.owners[{modifiers, virtualKey}] = {this, id};
        return true;
    }

    bool UnregisterHotKey(int id) override {
        system_.calls.push_back({false, id});
        return std::erase_if(system_.owners, [&](const auto& entry) {
                   return entry.second.window == this && entry.second.id == id;
               }) > 0;
    }

private:
    FakeHotkeys& system_;
};

}  // namespace

std::unique_ptr<platform::HotkeyWindow> FakeHotkeys::CreateHotkeyWindow(platform::HotkeyWindowEvents windowEvents) {
    auto window = std::make_unique<FakeHotkeyWindow>(*this);
    events[window.get()] = std::move(windowEvents);
    lastWindow = window.get();
    ++windowsCreated;
    ++windowsAlive;
    return window;
}

bool FakeHotkeys::Press(unsigned modifiers, unsigned virtualKey) {
    const auto owner = owners.find({modifiers, virtualKey});
    if (owner == owners.end() || !owner->second.window) return false;
    const platform::HotkeyWindowEvents windowEvents = events[owner->second.window];
    // The system puts the identifier in wParam; the high bits stay clear for RegisterHotKey ids.
    if (windowEvents.onHotKey) windowEvents.onHotKey(static_cast<std::uintptr_t>(owner->second.id));
    return true;
}

std::map<int, std::pair<unsigned, unsigned>> FakeHotkeys::Registered() const {
    std::map<int, std::pair<unsigned, unsigned>> result;
    for (const auto& [combination, owner] : owners)
        if (owner.window && owner.window == lastWindow) result[owner.id] = combination;
    return result;
}

}  // namespace testing_support

#include "fake_hotkeys.h"

#include <algorithm>
#include <cctype>

namespace testing_support {

namespace {

class FakeHotkeyWindow : public platform::HotkeyWindow {
public:
    explicit FakeHotkeyWindow(FakeHotkeys& system) : system_(system) {}
    ~FakeHotkeyWindow() override {
        // The window gets WM_DESTROY; afterwards the system drops what it still held.
        const platform::HotkeyWindowEvents events = system_.events[this];
        // Owners are still listed here, so a handler that unregisters its ids gets true for them.
        if (events.onDestroy) events.onDestroy();
        std::erase_if(system_.owners, [&](const auto& entry) { return entry.second.window == this; });
        system_.events.erase(this);
        --system_.windowsAlive;
    }

    bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) override {
        // Logged before the checks, so refused attempts show up in calls too.
        system_.calls.push_back({true, id, modifiers, virtualKey});
        for (const auto& [combination, owner] : system_.owners)
            if (owner.window == this && owner.id == id) return false;  // id in use
        // A combination has one owner across all windows; an entry with a null window also blocks
        // it, and Press returns false for it.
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
    // Must outlive the window, whose destructor still updates its maps and count.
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
    // Copied because the handler may destroy the window, which erases its entry from events.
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

// The low byte is the virtual key and the high byte the shift state: 1 Shift, 2 Ctrl, 4 Alt. So
// 'A' gives 0x141 and '!' gives 0x131, Shift with the 1 key; -1 means no key types the character.
std::int16_t FakeKeyboard::VkKeyScan(char32_t character) {
    if (character == U'ф') return 0x41;  // where a Russian layout has it
    if (character > 0x7F) return -1;
    const auto c = static_cast<unsigned char>(character);
    if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(std::toupper(c));
    if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(0x100 | c);
    if (c >= '0' && c <= '9') return static_cast<std::int16_t>(c);
    switch (c) {
        case ' ': return 0x20;
        case ',': return 0xBC;
        case '.': return 0xBE;
        case '!': return 0x131;
        case '{': return 0x1DB;
        case '}': return 0x1DD;
        case '%': return 0x135;
        case '^': return 0x136;
        case '+': return 0x1BB;
        case '~': return 0x1C0;
        case '=': return 0xBB;
        case '\\': return 0xDC;
        case ':': return 0x1BA;
        case 0x01: return 0x241;  // a character typed as Ctrl+A
        case 0x02: return 0x641;  // one typed as Ctrl+Alt+A (AltGr)
        default: return -1;
    }
}

unsigned FakeKeyboard::MapVirtualKeyA(unsigned code, unsigned mapType) {
    // Multiplying by 3 keeps codes less than 128 apart distinct after the cut to 7 bits: 0x41
    // gives 196, then 0x44.
    return mapType == platform::kMapVkToVsc ? (code * 3 + 1) & 0x7F : 0;
}

bool FakeKeyboard::SetPlaybackHook(platform::JournalPlayer& player) {
    ++hooksSet;
    if (!acceptHook) return false;
    hook = &player;
    return true;
}

void FakeKeyboard::RemovePlaybackHook() {
    // Counts only a hook still in place, so a removal after CancelJournal adds nothing.
    if (hook) ++hooksRemoved;
    hook = nullptr;
}

unsigned FakeKeyboard::SendInput(const std::vector<platform::EventMsg>& events) {
    injected.push_back(events);
    return inputTaken ? std::min(*inputTaken, static_cast<unsigned>(events.size())) : static_cast<unsigned>(events.size());
}

std::vector<platform::EventMsg> FakeKeyboard::PlayJournal() {
    std::vector<platform::EventMsg> played;
    // Runs until the player removes the hook, which must happen in Skip, as both GetNext calls and
    // Skip go through the same pointer.
    while (hook) {
        platform::EventMsg event;
        hook->GetNext(event);
        hook->GetNext(event);  // the system may ask more than once for the same event
        played.push_back(event);
        hook->Skip();
    }
    return played;
}

void FakeKeyboard::CancelJournal() {
    platform::JournalPlayer* player = hook;
    hook = nullptr;  // the system has removed the hook itself
    if (player) player->Cancelled();
}

std::optional<std::string> FakeFiles::ReadWhole(const std::string& path) {
    ++reads;
    // Unreadable wins over stored contents, and the caller sees the same result as for a missing
    // file.
    if (unreadable.contains(path)) return std::nullopt;
    const auto found = files.find(path);
    if (found == files.end()) return std::nullopt;
    return found->second;
}

bool FakeFiles::ReplaceWhole(const std::string& path, std::string_view bytes) {
    ++writes;
    if (failWrites) return false;
    files[path] = std::string(bytes);
    return true;
}

bool FakeFiles::CreateFolder(const std::string& path) {
    // A folder that already exists counts as success even when writes fail.
    if (failWrites) return folders.contains(path);
    folders.insert(path);
    return true;
}

bool FakeFiles::CopyNew(const std::string& from, const std::string& to) {
    const auto source = files.find(from);
    if (failWrites || source == files.end() || files.contains(to)) return false;
    files[to] = source->second;
    return true;
}

}  // namespace testing_support

namespace testing_support {

// Case decides only between texts equal after folding: "apple" comes before "Apple", and both
// before "b". Zero means identical bytes.
int FakeCollation::CompareText(const std::string& a, const std::string& b) {
    const auto folded = [](const std::string& text) {
        std::string result = text;
        for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return result;
    };
    if (const int byCase = folded(a).compare(folded(b)); byCase != 0) return byCase;
    // Lower case sorts first: the reverse of the bytes' order for ASCII letters.
    return b.compare(a);
}

}  // namespace testing_support

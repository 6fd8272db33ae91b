// Registration and the actions for every loaded definitions file, through the hotkey editor's
// RegisterDefinitions and RunHotkeyAction, against the reference reader (definitions_oracle.h)
// and the documented rules: the definitions that are on and have something to do are numbered
// in file order; each is handed to the system with its documented flags and code unless an
// earlier one (or another program) holds them; a pressed hotkey, or its number, carries out
// exactly its action, and a damaged entry does nothing at all.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "definitions_oracle.h"
#include "hotkeys/hotkey_edit_form.h"
#include "property.h"
#include "support/fake_system.h"
#include "support/scripted_desktop.h"

namespace {

const std::string kPath = "C:\\Program Files\\Dalvoren\\dalvoren.hkd";

struct Effects {
    std::size_t started, session, mci;
    int shown;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    testing_support::FakeSystem fake;
    testing_support::ScriptedApplication app;
    // Another program holds Ctrl+A, which files often meet.
    fake.hotkeys.TakeElsewhere(2, 0x41);
    fake.files.files[kPath] = bytes;
    int shown = 0;
    auto editor = std::make_unique<hotkeys::TfrmHotkeyEdit>(app, hotkeys::HotkeyEditContext{fake.system, [&] { ++shown; }});
    editor->Create();
    editor->RegisterDefinitions();

    // The definitions taken, in file order: on, and an action above 1 or a parameter.
    std::vector<fuzz::ReferenceRecord> taken;
    for (const fuzz::ReferenceRecord& r : fuzz::ReferenceReader(bytes).Read().registration)
        if (r.active && (r.action > 1 || !r.parameter.empty())) taken.push_back(r);

    // Registered in order; a combination held already stays unregistered. Whether a definition
    // without a key is handed over is the program's choice.
    const std::map<int, std::pair<unsigned, unsigned>> registered = fake.hotkeys.Registered();
    std::map<std::pair<unsigned, unsigned>, int> held = {{{2u, 0x41u}, -1}};
    for (std::size_t n = 0; n < taken.size(); ++n) {
        const fuzz::ReferenceRecord& r = taken[n];
        const std::pair<unsigned, unsigned> key = {
            fuzz::SystemFlags(r.ctrl, r.alt, r.shift, r.win),
            r.key < 0 ? 0u : fuzz::DocumentedKeys()[static_cast<std::size_t>(r.key)].code};
        const auto found = registered.find(static_cast<int>(n));
        if (r.key < 0) {
            // Whether it is handed over, and with which modifiers, is the program's choice.
            fuzz::Require(found == registered.end() || found->second.second == 0, "a keyless definition has no key");
            if (found != registered.end()) held[found->second] = static_cast<int>(n);
            continue;
        }
        const bool free = !held.contains(key);
        fuzz::Require((found != registered.end()) == free, "registered exactly when the system had it free",
                      std::to_string(n) + " " + r.Combination());
        if (free) {
            fuzz::Require(found->second == key, "registered with the documented flags and code", r.Combination());
            held[key] = static_cast<int>(n);
        }
    }
    fuzz::Require(registered.empty() || registered.rbegin()->first < static_cast<int>(taken.size()),
                  "only the taken definitions are numbered");

    // Each number carries out its own action and nothing else; the CD mark starts closed.
    bool doorOpen = false;
    const auto effects = [&] {
        return Effects{fake.exec.started.size(), fake.session.calls.size(), fake.mci.commands.size(), shown};
    };
    for (std::size_t n = 0; n <= taken.size(); ++n) {
        const Effects before = effects();
        editor->RunHotkeyAction(static_cast<int>(n));
        const Effects after = effects();
        Effects expected = before;
        if (n < taken.size()) {
            const fuzz::ReferenceRecord& r = taken[n];
            if (r.action == 0) {
                ++expected.started;
                fuzz::Require(fake.exec.started.size() == expected.started &&
                                  fake.exec.started.back() == std::pair(r.parameter, 5u),
                              "a program hotkey starts its command line, shown", r.parameter);
            } else if (r.action == 2 && (r.parameter == "0" || r.parameter == "1" || r.parameter == "2")) {
                static const char* const kFlags[] = {"exit 1 0", "exit 0 0", "exit 2 0"};
                expected.session += 2;
                fuzz::Require(fake.session.calls.size() == expected.session &&
                                  fake.session.calls.back() == kFlags[std::stoi(r.parameter)],
                              "shutting down passes the parameter's flags and nothing more", r.parameter);
            } else if (r.action == 3) {
                ++expected.shown;
            } else if (r.action == 4) {
                ++expected.mci;
                fuzz::Require(fake.mci.commands.size() == expected.mci &&
                                  fake.mci.commands.back() ==
                                      (doorOpen ? "Set cdaudio door closed wait" : "Set cdaudio door open wait"),
                              "the CD hotkey alternates its two commands");
                doorOpen = !doorOpen;
            }
            // Action 1 posts its key sequence for later; any other action does nothing.
        }
        fuzz::Require(after.started == expected.started && after.session == expected.session &&
                          after.mci == expected.mci && after.shown == expected.shown,
                      "a number does its own action and nothing else", std::to_string(n));
    }
    // Pressing a registered combination reaches its own number's action.
    for (const auto& [n, key] : registered) {
        if (taken[static_cast<std::size_t>(n)].action != 3) continue;
        const int before = shown;
        fuzz::Require(fake.hotkeys.Press(key.first, key.second) && shown == before + 1,
                      "a pressed hotkey carries out its own action");
    }

    editor.reset();
    fuzz::Require(fake.hotkeys.Registered().empty() && fake.hotkeys.windowsAlive == 0,
                  "closing unregisters every hotkey");
    return 0;
}

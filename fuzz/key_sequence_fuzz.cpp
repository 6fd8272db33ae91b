// Key sequences as the user types them into a definition (UTF-8): the parser gives exactly what a
// reference reader written from the notation's rules gives (events or the token error's
// message), only the invalid-token error escapes it, every key pressed is released in nested
// order, and whichever way the sequence is played (the journal hook, or injection when the hook
// stays silent or is refused) the events played are the parsed list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hotkeys/key_sequence.h"
#include "key_sequence_oracle.h"
#include "property.h"
#include "shared/text_codec.h"
#include "support/fake_keyboard.h"
#include "utf8.h"
#include "support/scripted_desktop.h"

using hotkeys::TKeySender;
using platform::EventMsg;
using testing_support::FakeKeyboard;

namespace {

bool IsDown(const EventMsg& e) { return e.message == platform::kWmKeyDown || e.message == platform::kWmSysKeyDown; }
bool IsUp(const EventMsg& e) { return e.message == platform::kWmKeyUp || e.message == platform::kWmSysKeyUp; }
bool IsSystem(const EventMsg& e) { return e.message == platform::kWmSysKeyDown || e.message == platform::kWmSysKeyUp; }

void CheckNested(const std::vector<EventMsg>& events, const std::string& text) {
    std::vector<EventMsg> held;
    for (const EventMsg& e : events) {
        fuzz::Require(IsDown(e) || IsUp(e), "only key messages", fuzz::Escaped(text));
        if (IsDown(e)) {
            held.push_back(e);
            continue;
        }
        fuzz::Require(!held.empty() && held.back().paramL == e.paramL, "keys are released in nested order",
                      fuzz::Escaped(text));
        fuzz::Require(IsSystem(held.back()) == IsSystem(e), "a system key-down has a system key-up",
                      fuzz::Escaped(text));
        held.pop_back();
    }
    fuzz::Require(held.empty(), "every key pressed is released", fuzz::Escaped(text));
}

// Plays the UTF-8 text through a sender; the events that reached the system.
std::vector<EventMsg> Play(const std::string& utf8, int path, int expectedResult, bool unicode) {
    FakeKeyboard keyboard;
    keyboard.acceptHook = path != 2;
    testing_support::ScriptedApplication app;
    TKeySender sender(keyboard, app);
    fuzz::Require(sender.PlayKeySequence(utf8) == expectedResult, "the result code follows the parse",
                  fuzz::Escaped(utf8) + " path " + std::to_string(path));
    if (expectedResult != hotkeys::kPlayStarted) {
        app.AdvanceTime(10 * hotkeys::kJournalGrace);
        fuzz::Require(keyboard.injected.empty() && keyboard.hooksSet == 0, "a failed sequence types nothing");
        return {};
    }
    std::vector<EventMsg> played;
    // Injected input goes a batch at a time until the sender is idle.
    const auto injectAll = [&] {
        app.AdvanceTime(2 * hotkeys::kJournalGrace);
        while (sender.InProgress()) app.AdvanceTime(hotkeys::kInjectPace);
        for (const auto& batch : keyboard.injected) {
            fuzz::Require(batch.size() <= hotkeys::kInjectBatch, "a few keys at a time", fuzz::Escaped(utf8));
            played.insert(played.end(), batch.begin(), batch.end());
        }
    };
    if (unicode) {
        // The journal cannot carry Unicode input: it is not even asked.
        injectAll();
        fuzz::Require(keyboard.hooksSet == 0 && !keyboard.injected.empty(), "Unicode input is injected",
                      fuzz::Escaped(utf8));
    } else if (path == 0) {
        played = keyboard.PlayJournal();
        app.AdvanceTime(10 * hotkeys::kJournalGrace);
        fuzz::Require(keyboard.injected.empty(), "a working journal is not followed by injection");
    } else {
        injectAll();
    }
    fuzz::Require(!sender.InProgress(), "the sender is idle after playing", fuzz::Escaped(utf8));
    fuzz::Require(keyboard.hook == nullptr, "no hook stays set");
    return played;
}

// What the parser makes of a text: its events, or the token error's message.
struct Parsed {
    std::vector<EventMsg> events;
    std::string error;
};

Parsed Parse(const std::string& text) {
    FakeKeyboard keyboard;
    Parsed parsed;
    try {
        parsed.events = hotkeys::BuildKeyEvents(text, keyboard);
    } catch (const hotkeys::EInvalidToken& e) {
        parsed.error = e.what();
        fuzz::Require(parsed.error == hotkeys::kInvalidToken || parsed.error == hotkeys::kNoClosingBrace,
                      "the token error says what is wrong", parsed.error);
    }
    // Any other exception escapes here and is a finding.
    return parsed;
}

void Check(const std::string& text) {
    const Parsed parsed = Parse(text);
    CheckNested(parsed.events, text);
    FakeKeyboard layout;
    const fuzz::ReferenceParse reference = fuzz::ReadKeySequence(text, layout);
    fuzz::Require(parsed.error == reference.error, "the token error is the notation's",
                  fuzz::Escaped(text) + ": \"" + parsed.error + "\" against \"" + reference.error + "\"");
    fuzz::Require(parsed.events == reference.events, "the events are the notation's", fuzz::Escaped(text));
    bool unicode = false;
    for (const EventMsg& e : reference.events) unicode = unicode || e.paramL == fuzz::kReferenceVkPacket;

    // The result codes: 2 for a token error, 3 for a sequence of no key, 0 otherwise.
    const int expected = !reference.error.empty()  ? 2
                         : text.empty()             ? 0
                         : reference.events.empty() ? 3
                                                    : 0;
    // 0: the journal plays; 1: it stays silent and injection takes over; 2: it is refused.
    for (int path = 0; path < 3; ++path) {
        const std::vector<EventMsg> played = Play(text, path, expected, unicode);
        if (expected == 0)
            fuzz::Require(played == reference.events, "the events played are the parsed list",
                          fuzz::Escaped(text) + " path " + std::to_string(path));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The input as the editor hands it over (malformed UTF-8 included), and as a definition read
    // from the file's Windows-1251 bytes.
    Check(bytes);
    Check(shared::Cp1251ToUtf8(bytes));
    return 0;
}

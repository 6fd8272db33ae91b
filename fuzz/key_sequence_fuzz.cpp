// Key sequences as the user types them into a definition (UTF-8): only the invalid-token error
// escapes the parser, every key pressed is released in nested order, a character counts as one
// whatever its length in bytes (inside braces too), and whichever way the sequence is played (the
// journal hook, or injection when the hook stays silent or is refused) the events played are the
// parsed list.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hotkeys/key_sequence.h"
#include "property.h"
#include "shared/text_codec.h"
#include "support/fake_hotkeys.h"
#include "utf8.h"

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
    ui::Application app;
    TKeySender sender(keyboard, app);
    fuzz::Require(sender.PlayKeySequence(utf8) == expectedResult, "the result code follows the parse",
                  fuzz::Escaped(utf8) + " path " + std::to_string(path));
    if (expectedResult != hotkeys::kPlayStarted) {
        app.AdvanceTime(10 * hotkeys::kJournalGrace);
        fuzz::Require(keyboard.injected.empty() && keyboard.hooksSet == 0, "a failed sequence types nothing");
        return {};
    }
    std::vector<EventMsg> played;
    if (unicode) {
        // The journal cannot carry Unicode input: it is not even asked.
        app.AdvanceTime(2 * hotkeys::kJournalGrace);
        fuzz::Require(keyboard.hooksSet == 0 && keyboard.injected.size() == 1, "Unicode input is injected at once",
                      fuzz::Escaped(utf8));
        played = keyboard.injected.front();
    } else if (path == 0) {
        played = keyboard.PlayJournal();
        app.AdvanceTime(10 * hotkeys::kJournalGrace);
        fuzz::Require(keyboard.injected.empty(), "a working journal is not followed by injection");
    } else {
        app.AdvanceTime(2 * hotkeys::kJournalGrace);
        fuzz::Require(keyboard.injected.size() <= 1, "one injection per sequence");
        if (!keyboard.injected.empty()) played = keyboard.injected.front();
    }
    fuzz::Require(!sender.InProgress(), "the sender is idle after playing", fuzz::Escaped(utf8));
    fuzz::Require(keyboard.hook == nullptr, "no hook stays set");
    return played;
}

// What the parser makes of a text: its events, or the token error's message.
struct Parsed {
    std::vector<EventMsg> events;
    std::string error;
    bool operator==(const Parsed&) const = default;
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

// The text with each character (or malformed byte) as one byte that the test layout treats
// alike: "ф" sits on the key of "a", other non-ASCII characters have no key, like DEL, and a
// malformed byte stays one.
std::string OneByteStandIns(const std::string& text) {
    std::string out;
    for (const auto& c : fuzz::StrictDecode(text)) {
        if (c && *c < 0x80) out += static_cast<char>(*c);
        else out += !c ? '\xFF' : *c == U'ф' ? 'a' : '\x7F';
    }
    return out;
}

// A character without a key is typed as Unicode input of its own UTF-16 units: the same events
// whatever the character, once its units are left out (a second, low surrogate unit included).
Parsed WithoutUnits(Parsed parsed) {
    std::erase_if(parsed.events, [](const EventMsg& e) {
        return e.paramL == platform::kVkPacket && e.paramH >= 0xDC00 && e.paramH <= 0xDFFF;
    });
    for (EventMsg& e : parsed.events)
        if (e.paramL == platform::kVkPacket) e.paramH = 0;
    return parsed;
}

// Which UTF-16 units a text's keyless characters type, in order: the oracle for VK_PACKET events.
std::vector<std::uint32_t> KeylessUnits(const std::string& text) {
    std::vector<std::uint32_t> units;
    FakeKeyboard keyboard;
    for (const auto& c : fuzz::StrictDecode(text)) {
        // The modifier signs and "~" are notation, not characters to type.
        if (!c || (*c < 0x80 && std::string_view("^%+~").find(static_cast<char>(*c)) != std::string_view::npos) ||
            keyboard.VkKeyScan(*c) != -1)
            continue;
        if (*c > 0xFFFF) {
            units.push_back(0xD800 + ((*c - 0x10000) >> 10));
            units.push_back(0xDC00 + ((*c - 0x10000) & 0x3FF));
        } else {
            units.push_back(*c);
        }
    }
    return units;
}

void Check(const std::string& text) {
    const Parsed parsed = Parse(text);
    CheckNested(parsed.events, text);
    fuzz::Require(WithoutUnits(Parse(OneByteStandIns(text))) == WithoutUnits(parsed),
                  "a character counts as one, whatever its bytes", fuzz::Escaped(text));
    bool unicode = false;
    if (parsed.error.empty()) {
        std::vector<std::uint32_t> typed;
        for (const EventMsg& e : parsed.events) {
            if (e.paramL != platform::kVkPacket) continue;
            unicode = true;
            if (IsDown(e)) typed.push_back(e.paramH);
        }
        // Brace groups are keyed, so every keyless character outside them is typed, in order;
        // a "{" names no keyless character, so a text without groups gives them all.
        if (text.find('{') == std::string::npos)
            fuzz::Require(typed == KeylessUnits(text), "each keyless character is typed as itself",
                          fuzz::Escaped(text));
    }

    const int expected = !parsed.error.empty()  ? hotkeys::kPlayTokenError
                         : text.empty()          ? hotkeys::kPlayStarted
                         : parsed.events.empty() ? hotkeys::kPlayFailed
                                                 : hotkeys::kPlayStarted;
    // 0: the journal plays; 1: it stays silent and injection takes over; 2: it is refused.
    for (int path = 0; path < 3; ++path) {
        const std::vector<EventMsg> played = Play(text, path, expected, unicode);
        if (expected == hotkeys::kPlayStarted)
            fuzz::Require(played == parsed.events, "the events played are the parsed list",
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

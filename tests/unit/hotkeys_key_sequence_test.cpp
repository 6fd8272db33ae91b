#include <gtest/gtest.h>

#include <cctype>
#include <iterator>

#include "hotkeys/key_sequence.h"
#include "support/fake_keyboard.h"
#include "support/scripted_desktop.h"

namespace {

using hotkeys::TKeySender;
using platform::EventMsg;
using testing_support::FakeKeyboard;

// "kd 41" for WM_KEYDOWN of 0x41, "sku 12" for WM_SYSKEYUP of VK_MENU.
std::string Describe(const std::vector<EventMsg>& events) {
    // The text holds message kind and key code and leaves out paramH and the time, so tests that
    // depend on those compare them separately.
    std::string text;
    for (const EventMsg& event : events) {
        // An unexpected message becomes "?", which makes the comparison fail visibly instead of
        // dropping the event.
        const char* kind = event.message == platform::kWmKeyDown      ? "kd"
                           : event.message == platform::kWmKeyUp      ? "ku"
                           : event.message == platform::kWmSysKeyDown ? "skd"
                           : event.message == platform::kWmSysKeyUp   ? "sku"
                                                                      : "?";
        // With two-digit codes the longest piece is ", skd 12", eight characters and the
        // terminator. snprintf would cut a longer one rather than overrun the buffer.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s%s %02X", text.empty() ? "" : ", ", kind, event.paramL);
        text += buffer;
    }
    return text;
}

TEST(KeySequence, TurnsTheNotationIntoKeyEvents) {
    // Prefixes bind to the next key and are released in reverse order. In "%^x" Alt goes down as a
    // system key, but once Ctrl is down too the events are ordinary ones, and Alt is a system key
    // again on its release. The order of prefixes matters: "+^a" presses no Shift at all, unlike
    // "^+ab". In "{{}" the first brace opens a group whose name is the second, so one brace is
    // typed, with the Shift the layout asks for.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "kd 41, ku 41, kd 42, ku 42, kd 43, ku 43"},
        {"A", "kd 10, kd 41, ku 41, ku 10"},
        {"^c", "kd 11, kd 43, ku 43, ku 11"},
        {"%f", "skd 12, skd 46, sku 46, sku 12"},
        {"%^x", "skd 12, kd 11, kd 58, ku 58, ku 11, sku 12"},
        {"%1", "skd 12, kd 31, ku 31, sku 12"},
        // Shift stays pending under Ctrl and goes to the next key.
        {"^+ab", "kd 11, kd 41, ku 41, ku 11, kd 10, kd 42, ku 42, ku 10"},
        {"+^a", "kd 11, kd 41, ku 41, ku 11"},
        {"~", "kd 0D, ku 0D"},
        {"{enter}", "kd 0D, ku 0D"},
        {"{ENTER}", "kd 0D, ku 0D"},
        {"{EnTeR}", "kd 0D, ku 0D"},
        {"{bs}{BKSP}{Backspace}", "kd 08, ku 08, kd 08, ku 08, kd 08, ku 08"},
        {"+{F1}{f12}", "kd 10, kd 70, ku 70, ku 10, kd 7B, ku 7B"},
        {"{scrolllock}{PGDN}{del}", "kd 91, ku 91, kd 22, ku 22, kd 2E, ku 2E"},
        {"{{}", "kd 10, kd DB, ku DB, ku 10"},
        {"}", "kd 10, kd DD, ku DD, ku 10"},
        {"a, b", "kd 41, ku 41, kd BC, ku BC, kd 20, ku 20, kd 42, ku 42"},
        // Shift states that the layout asks for: Ctrl, and Ctrl with Alt.
        {"\x01", "kd 11, kd 41, ku 41, ku 11"},
        {"\x02", "skd 12, kd 11, kd 41, ku 41, ku 11, sku 12"},
        // The layout is asked for the character, not for one of its UTF-8 bytes.
        {"фa+ф", "kd 41, ku 41, kd 41, ku 41, kd 10, kd 41, ku 41, ku 10"},
    };
    for (const auto& [text, events] : cases) {
        // A new keyboard for each case keeps one sequence from influencing the next.
        FakeKeyboard keyboard;
        EXPECT_EQ(Describe(hotkeys::BuildKeyEvents(text, keyboard)), events) << text;
    }

    FakeKeyboard keyboard;
    // The time of an event must come from the keyboard's clock, so a recognisable value is set
    // before the list is built.
    keyboard.tick = 777;
    const std::vector<EventMsg> events = hotkeys::BuildKeyEvents("q", keyboard);
    ASSERT_EQ(events.size(), 2u);
    // Describe does not show these fields: paramH has to be the scan code that the keyboard maps
    // 0x51 to, and the time has to be the 777 set above.
    EXPECT_EQ(events[0], (EventMsg{platform::kWmKeyDown, 0x51, keyboard.MapVirtualKeyA(0x51, 0), 777, 0}));
}

TEST(KeySequence, EveryTokenNamePressesItsKey) {
    // Each name of the token table, as written and in lower case, with the events it gives.
    const std::pair<const char*, const char*> cases[] = {
        {"BACKSPACE", "kd 08, ku 08"}, {"BKSP", "kd 08, ku 08"},     {"BS", "kd 08, ku 08"},
        {"CAPS", "kd 14, ku 14"},      {"CAPSLOCK", "kd 14, ku 14"}, {"CLEAR", "kd 0C, ku 0C"},
        {"DEL", "kd 2E, ku 2E"},       {"DELETE", "kd 2E, ku 2E"},   {"DOWN", "kd 28, ku 28"},
        {"END", "kd 23, ku 23"},       {"ENTER", "kd 0D, ku 0D"},    {"ESC", "kd 1B, ku 1B"},
        {"ESCAPE", "kd 1B, ku 1B"},    {"HOME", "kd 24, ku 24"},     {"INS", "kd 2D, ku 2D"},
        {"INSERT", "kd 2D, ku 2D"},    {"LEFT", "kd 25, ku 25"},     {"NUM", "kd 90, ku 90"},
        {"NUMLOCK", "kd 90, ku 90"},   {"PAGEDOWN", "kd 22, ku 22"}, {"PGDN", "kd 22, ku 22"},
        {"PAGEUP", "kd 21, ku 21"},    {"PGUP", "kd 21, ku 21"},     {"RIGHT", "kd 27, ku 27"},
        {"SCROLL", "kd 91, ku 91"},    {"SCROLLLOCK", "kd 91, ku 91"}, {"TAB", "kd 09, ku 09"},
        {"UP", "kd 26, ku 26"},        {"F1", "kd 70, ku 70"},       {"F2", "kd 71, ku 71"},
        {"F3", "kd 72, ku 72"},        {"F4", "kd 73, ku 73"},       {"F5", "kd 74, ku 74"},
        {"F6", "kd 75, ku 75"},        {"F7", "kd 76, ku 76"},       {"F8", "kd 77, ku 77"},
        {"F9", "kd 78, ku 78"},        {"F10", "kd 79, ku 79"},      {"F11", "kd 7A, ku 7A"},
        {"F12", "kd 7B, ku 7B"},
    };
    // Ties the list to the token table: a name added to kKeyDefs without a case here stops the
    // build. It compares the sizes alone; the loop below checks the names.
    static_assert(std::size(cases) == std::size(hotkeys::kKeyDefs));
    for (const auto& [name, events] : cases) {
        std::string lower = name;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& token : {std::string(name), lower}) {
            FakeKeyboard keyboard;
            EXPECT_EQ(Describe(hotkeys::BuildKeyEvents("{" + token + "}", keyboard)), events) << token;
        }
    }
    // Under Alt alone a letter is a system key, a named key is not.
    FakeKeyboard keyboard;
    EXPECT_EQ(Describe(hotkeys::BuildKeyEvents("%{TAB}", keyboard)), "skd 12, kd 09, ku 09, sku 12");
}

// A character the layout has no key for is typed as Unicode input: VK_PACKET events that carry
// its UTF-16 units, with the pending modifiers around them.
TEST(KeySequence, CharactersWithoutAKeyAreTypedAsUnicodeInput) {
    // Each UTF-16 unit appears twice in units, once for the key going down and once for it going
    // up. U+1F600 lies outside the basic plane: less 0x10000 it is 0xF600, whose upper part 0x3D
    // gives 0xD83D and whose lower ten bits 0x200 give 0xDE00, so one character makes four events.
    // In "фж" the first letter has a key in the fake layout and the second has none, so both ways
    // meet in one sequence.
    const struct {
        const char* text;
        const char* events;
        std::vector<std::uint32_t> units;  // paramH of the VK_PACKET events, in order
    } cases[] = {
        {"okж", "kd 4F, ku 4F, kd 4B, ku 4B, kd E7, ku E7", {0x0436, 0x0436}},
        {"é!", "kd E7, ku E7, kd 10, kd 31, ku 31, ku 10", {0x00E9, 0x00E9}},
        {"+жa", "kd 10, kd E7, ku E7, ku 10, kd 41, ku 41", {0x0436, 0x0436}},
        {"\U0001F600", "kd E7, ku E7, kd E7, ku E7", {0xD83D, 0xD83D, 0xDE00, 0xDE00}},
        {"фж", "kd 41, ku 41, kd E7, ku E7", {0x0436, 0x0436}},
    };
    for (const auto& c : cases) {
        FakeKeyboard keyboard;
        const std::vector<EventMsg> events = hotkeys::BuildKeyEvents(c.text, keyboard);
        EXPECT_EQ(Describe(events), c.events) << c.text;
        std::vector<std::uint32_t> units;
        // Ordinary keys are skipped here because their paramH is not a character unit.
        for (const EventMsg& event : events)
            if (event.paramL == platform::kVkPacket) units.push_back(event.paramH);
        EXPECT_EQ(units, c.units) << c.text;
    }
}

// What the editor tells the user before a sequence is applied: where the notation breaks.
TEST(KeySequence, AProblemIsFoundWithItsPositionInCharacters) {
    // Positions start at 1 and count characters. In "{enter}ё{}" the first group takes 1 to 7 and
    // the letter 8, so the empty group stands at 9, although its byte offset is one further. In
    // "{{}{TAB}}{" the groups take 1 to 3 and 4 to 8, the lone closing brace is a plain character
    // at 9, and the open one is found at 10. A group without its end is quoted up to the brace and
    // twelve characters.
    const struct {
        const char* text;
        std::size_t position;  // 0: none
        const char* group;
        const char* said;
    } cases[] = {
        {"ab{F13}", 3, "{F13}", "позиция 3: неизвестное имя клавиши {F13}"},
        {"жж{F13}x", 3, "{F13}", "позиция 3: неизвестное имя клавиши {F13}"},
        {"{enter}ё{}", 9, "{}", "позиция 9: неизвестное имя клавиши {}"},
        {"x{ENTER", 2, "{ENTER", "позиция 2: нет закрывающей скобки «}» после {ENTER"},
        {"{ABCDEFGHIJKLM}", 1, "{ABCDEFGHIJKL", "позиция 1: нет закрывающей скобки «}» после {ABCDEFGHIJKL"},
        {"{{}{TAB}}{", 10, "{", "позиция 10: нет закрывающей скобки «}» после {"},
        {"Привет, мир~{ENTER}é", 0, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<hotkeys::KeySequenceProblem> problem = hotkeys::FindKeySequenceProblem(c.text);
        // Position 0 marks a valid text; there is no problem to look into, so the remaining checks
        // are skipped.
        if (c.position == 0) {
            EXPECT_FALSE(problem) << c.text;
            continue;
        }
        // An ASSERT, because the lines below dereference the optional.
        ASSERT_TRUE(problem) << c.text;
        EXPECT_EQ(problem->position, c.position) << c.text;
        EXPECT_EQ(problem->group, c.group) << c.text;
        EXPECT_EQ(hotkeys::KeySequenceProblemText(*problem), c.said) << c.text;
    }
}

TEST(KeySequence, RejectsBadTokensWithTheirMessages) {
    // A name may have up to twelve characters before its closing brace. With twelve the brace is
    // still found and the name is merely unknown; with thirteen the search has ended, so the
    // message is about the brace even though one follows.
    const std::pair<const char*, const char*> cases[] = {
        {"ab{F13}", hotkeys::kInvalidToken},
        {"{}", hotkeys::kInvalidToken},
        {"{ABCDEFGHIJKL}", hotkeys::kInvalidToken},  // twelve characters, then the brace
        {"{ABCDEFGHIJKLM}", hotkeys::kNoClosingBrace},
        {"{ABCDEFGHIJKL", hotkeys::kNoClosingBrace},
        {"x{ENTER", hotkeys::kNoClosingBrace},
        {"{", hotkeys::kNoClosingBrace},
        {"ok\xC6", hotkeys::kInvalidToken},  // malformed UTF-8
        {"a\xC1\xBB", hotkeys::kInvalidToken},  // an overlong "{" is no brace
        {"{ЖЖЖЖЖЖЖЖЖЖЖЖ}", hotkeys::kInvalidToken},  // the twelve are counted in characters
        {"{ЖЖЖЖЖЖЖЖЖЖЖЖЖ}", hotkeys::kNoClosingBrace},
    };
    for (const auto& [text, message] : cases) {
        FakeKeyboard keyboard;
        try {
            hotkeys::BuildKeyEvents(text, keyboard);
            // Reached when no exception came, which would otherwise let the case pass unnoticed.
            ADD_FAILURE() << text << " was accepted";
        } catch (const hotkeys::EInvalidToken& error) {
            EXPECT_STREQ(error.what(), message) << text;
        }
    }
}

// The sender is built from the other two members, so it must be declared after them; it is then
// destroyed first, while both still exist.
struct Player : ::testing::Test {
    FakeKeyboard keyboard;
    testing_support::ScriptedApplication app;
    TKeySender sender{keyboard, app};
};

TEST_F(Player, ResultCodesAndNothingTypedOnFailure) {
    // Code 0 means accepted, and an empty text counts as that; 2 is a mistake in the notation, 3 a
    // text of modifiers with no key to apply them to. One sender serves the whole list, so a
    // rejected text must leave it ready for the next.
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"ab{F13}", 2}, {"ab{ENTER", 2}, {"ok\xC6", 2}, {"^%+", 3},
    };
    for (const auto& [text, result] : cases) {
        EXPECT_EQ(sender.PlayKeySequence(text), result) << text;
        EXPECT_FALSE(sender.InProgress()) << text;
    }
    // Going far past the grace period shows that no timer was left behind that would type the
    // valid beginning "ab" later.
    app.AdvanceTime(10 * hotkeys::kJournalGrace);
    EXPECT_EQ(keyboard.hooksSet, 0);
    EXPECT_TRUE(keyboard.injected.empty());
}

TEST_F(Player, AWorkingJournalPlaysTheListAndReturnsToIdle) {
    EXPECT_EQ(sender.PlayKeySequence("Hi~"), 0);
    EXPECT_TRUE(sender.InProgress());
    EXPECT_EQ(sender.PlayKeySequence("again"), 0);  // busy: ignored
    EXPECT_EQ(keyboard.hooksSet, 1);

    EXPECT_EQ(keyboard.PlayJournal(), hotkeys::BuildKeyEvents("Hi~", keyboard));
    EXPECT_EQ(keyboard.hooksRemoved, 1);
    // Idle from the next turn of the loop, after what arrived while the last key was played.
    EXPECT_TRUE(sender.InProgress());
    app.AdvanceTime(1);
    EXPECT_FALSE(sender.InProgress());
    app.AdvanceTime(10 * hotkeys::kJournalGrace);
    EXPECT_TRUE(keyboard.injected.empty());
}

TEST_F(Player, ASilentJournalIsReplacedByInjectedInput) {
    EXPECT_EQ(sender.PlayKeySequence("Hello, World{ENTER}"), 0);
    app.AdvanceTime(hotkeys::kJournalGrace - 1);
    EXPECT_TRUE(keyboard.injected.empty());
    EXPECT_TRUE(sender.InProgress());

    app.AdvanceTime(1);
    EXPECT_EQ(keyboard.hooksRemoved, 1);
    EXPECT_EQ(keyboard.hook, nullptr);
    // A few keys at a time, playing until the last of them has been handed over.
    const std::vector<EventMsg> events = hotkeys::BuildKeyEvents("Hello, World{ENTER}", keyboard);
    ASSERT_GT(events.size(), hotkeys::kInjectBatch);
    ASSERT_EQ(keyboard.injected.size(), 1u);
    EXPECT_EQ(keyboard.injected[0].size(), hotkeys::kInjectBatch);
    app.AdvanceTime(hotkeys::kInjectPace);
    EXPECT_EQ(keyboard.injected.size(), 2u);
    EXPECT_TRUE(sender.InProgress());
    app.AdvanceTime(hotkeys::kInjectPace);
    std::vector<EventMsg> injected;
    for (const auto& batch : keyboard.injected) injected.insert(injected.end(), batch.begin(), batch.end());
    EXPECT_EQ(injected, events);
    app.AdvanceTime(1);
    EXPECT_FALSE(sender.InProgress());
}

TEST_F(Player, AUnicodeSequenceIsInjectedWithoutTheJournal) {
    EXPECT_EQ(sender.PlayKeySequence("Jé"), 0);
    EXPECT_EQ(keyboard.hooksSet, 0);  // the journal cannot carry Unicode input
    app.AdvanceTime(1);
    ASSERT_EQ(keyboard.injected.size(), 1u);
    EXPECT_EQ(Describe(keyboard.injected[0]), "kd 10, kd 4A, ku 4A, ku 10, kd E7, ku E7");
    app.AdvanceTime(1);
    EXPECT_FALSE(sender.InProgress());
}

TEST_F(Player, ARefusedHookInjectsFromTheMessageLoop) {
    keyboard.acceptHook = false;
    EXPECT_EQ(sender.PlayKeySequence("%f"), 0);
    EXPECT_TRUE(keyboard.injected.empty());  // not before the loop runs
    app.AdvanceTime(1);
    ASSERT_EQ(keyboard.injected.size(), 1u);
    EXPECT_EQ(Describe(keyboard.injected[0]), "skd 12, skd 46, sku 46, sku 12");
    // No hook was ever installed, so there must be no attempt to remove one.
    EXPECT_EQ(keyboard.hooksRemoved, 0);
}

TEST_F(Player, InjectionWaitsForTheHotkeysOwnKeysToBeReleased) {
    keyboard.acceptHook = false;
    keyboard.modifiersDown = true;
    sender.PlayKeySequence("x");
    app.AdvanceTime(1 + 5 * hotkeys::kModifierPoll);
    EXPECT_TRUE(keyboard.injected.empty());
    EXPECT_TRUE(sender.InProgress());
    keyboard.modifiersDown = false;
    app.AdvanceTime(hotkeys::kModifierPoll);
    EXPECT_EQ(keyboard.injected.size(), 1u);
    app.AdvanceTime(1);

    // Keys held for good do not hold the sequence back for ever.
    keyboard.modifiersDown = true;
    sender.PlayKeySequence("y");
    app.AdvanceTime(1 + hotkeys::kModifierWaitLimit + hotkeys::kModifierPoll);
    EXPECT_EQ(keyboard.injected.size(), 2u);
}

TEST_F(Player, ACancelledJournalReturnsToIdle) {
    sender.PlayKeySequence("abc");
    keyboard.CancelJournal();
    EXPECT_FALSE(sender.InProgress());
    // A cancelled journal differs from a silent one: the sequence is dropped, and no injection
    // follows after the grace period.
    app.AdvanceTime(10 * hotkeys::kJournalGrace);
    EXPECT_TRUE(keyboard.injected.empty());

    EXPECT_EQ(sender.PlayKeySequence("d"), 0);
    // The count is 2 because the new sequence installs a hook of its own after the cancelled one.
    EXPECT_EQ(keyboard.hooksSet, 2);
    EXPECT_EQ(Describe(keyboard.PlayJournal()), "kd 44, ku 44");
}

// A second press of the hotkey arrives while the keys are still being handed over, or just
// after the last one, before the loop has served it: it types nothing, on both paths.
TEST_F(Player, ASecondPressWhilePlayingTypesNothingMore) {
    for (const bool journal : {true, false}) {
        FakeKeyboard keyboard;
        testing_support::ScriptedApplication app;
        TKeySender sender{keyboard, app};
        keyboard.acceptHook = journal;
        ASSERT_EQ(sender.PlayKeySequence("abc"), 0);
        const int hooks = keyboard.hooksSet;
        EXPECT_EQ(sender.PlayKeySequence("abc"), 0);  // pressed again at once
        std::size_t typed = 0;
        if (journal) {
            typed = keyboard.PlayJournal().size();
        } else {
            app.AdvanceTime(1);
            ASSERT_EQ(keyboard.injected.size(), 1u);
            typed = keyboard.injected[0].size();
        }
        EXPECT_EQ(typed, 6u) << journal;
        sender.PlayKeySequence("abc");  // served before the loop's next turn
        app.AdvanceTime(10 * hotkeys::kJournalGrace);
        EXPECT_EQ(keyboard.hooksSet, hooks);
        EXPECT_EQ(keyboard.injected.size(), journal ? 0u : 1u);
        EXPECT_FALSE(sender.InProgress());

        keyboard.acceptHook = false;  // a press after that plays again
        sender.PlayKeySequence("d");
        app.AdvanceTime(1);
        ASSERT_FALSE(keyboard.injected.empty());
        EXPECT_EQ(Describe(keyboard.injected.back()), "kd 44, ku 44") << journal;
    }
}

TEST_F(Player, KeysTheSystemWouldDropAreToldAndAnElevatedWindowGetsNone) {
    std::vector<std::pair<std::string, std::string>> told;
    sender.OnUndelivered = [&](const std::string& title, const std::string& text) { told.emplace_back(title, text); };
    keyboard.acceptHook = false;

    keyboard.foreground = {"Администратор: cmd \xE2\x9C\x93", true};  // a check mark, beyond Windows-1251
    sender.PlayKeySequence("abc");
    app.AdvanceTime(1);
    EXPECT_TRUE(keyboard.injected.empty());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, hotkeys::kKeysNotTypedTitle);
    EXPECT_NE(told[0].second.find("«Администратор: cmd ?»"), std::string::npos) << told[0].second;
    EXPECT_NE(told[0].second.find("администратора"), std::string::npos);
    app.AdvanceTime(1);
    EXPECT_FALSE(sender.InProgress());

    // The system took fewer events than it was given.
    keyboard.foreground = {"", false};
    keyboard.inputTaken = 2;
    sender.PlayKeySequence("abc");
    app.AdvanceTime(1);
    ASSERT_EQ(keyboard.injected.size(), 1u);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[1].second.find("«без названия» только 2 из 6"), std::string::npos) << told[1].second;

    // All taken: nothing to tell.
    keyboard.inputTaken.reset();
    app.AdvanceTime(1);
    sender.PlayKeySequence("abc");
    app.AdvanceTime(1);
    EXPECT_EQ(keyboard.injected.size(), 2u);
    EXPECT_EQ(told.size(), 2u);
}

TEST(KeySender, GoingAwayMidPlaybackRemovesTheHook) {
    FakeKeyboard keyboard;
    testing_support::ScriptedApplication app;
    {
        // The inner scope ends the sender while its hook is installed and nothing has been played.
        // The keyboard outlives it, so the removal can be seen afterwards.
        TKeySender sender(keyboard, app);
        sender.PlayKeySequence("abc");
    }
    EXPECT_EQ(keyboard.hook, nullptr);
    EXPECT_EQ(keyboard.hooksRemoved, 1);
}

}  // namespace

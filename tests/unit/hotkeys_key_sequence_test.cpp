#include <gtest/gtest.h>

#include <cctype>
#include <iterator>

#include "hotkeys/key_sequence.h"
#include "support/fake_hotkeys.h"

namespace {

using hotkeys::TKeySender;
using platform::EventMsg;
using testing_support::FakeKeyboard;

// "kd 41" for WM_KEYDOWN of 0x41, "sku 12" for WM_SYSKEYUP of VK_MENU.
std::string Describe(const std::vector<EventMsg>& events) {
    std::string text;
    for (const EventMsg& event : events) {
        const char* kind = event.message == platform::kWmKeyDown      ? "kd"
                           : event.message == platform::kWmKeyUp      ? "ku"
                           : event.message == platform::kWmSysKeyDown ? "skd"
                           : event.message == platform::kWmSysKeyUp   ? "sku"
                                                                      : "?";
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%s%s %02X", text.empty() ? "" : ", ", kind, event.paramL);
        text += buffer;
    }
    return text;
}

TEST(KeySequence, TurnsTheNotationIntoKeyEvents) {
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
        FakeKeyboard keyboard;
        EXPECT_EQ(Describe(hotkeys::BuildKeyEvents(text, keyboard)), events) << text;
    }

    FakeKeyboard keyboard;
    keyboard.tick = 777;
    const std::vector<EventMsg> events = hotkeys::BuildKeyEvents("q", keyboard);
    ASSERT_EQ(events.size(), 2u);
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
    static_assert(std::size(cases) == std::size(hotkeys::kKeyDefs));
    for (const auto& [name, events] : cases) {
        std::string lower = name;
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

TEST(KeySequence, RejectsBadTokensWithTheirMessages) {
    const std::pair<const char*, const char*> cases[] = {
        {"ab{F13}", hotkeys::kInvalidToken},
        {"{}", hotkeys::kInvalidToken},
        {"{ABCDEFGHIJKL}", hotkeys::kInvalidToken},  // twelve characters, then the brace
        {"{ABCDEFGHIJKLM}", hotkeys::kNoClosingBrace},
        {"{ABCDEFGHIJKL", hotkeys::kNoClosingBrace},
        {"x{ENTER", hotkeys::kNoClosingBrace},
        {"{", hotkeys::kNoClosingBrace},
        {"okж", hotkeys::kInvalidToken},  // a character the layout has no key for
        {"ok\xC6", hotkeys::kInvalidToken},  // malformed UTF-8
        {"a\xC1\xBB", hotkeys::kInvalidToken},  // an overlong "{" is no brace
        {"{ЖЖЖЖЖЖЖЖЖЖЖЖ}", hotkeys::kInvalidToken},  // the twelve are counted in characters
        {"{ЖЖЖЖЖЖЖЖЖЖЖЖЖ}", hotkeys::kNoClosingBrace},
    };
    for (const auto& [text, message] : cases) {
        FakeKeyboard keyboard;
        try {
            hotkeys::BuildKeyEvents(text, keyboard);
            ADD_FAILURE() << text << " was accepted";
        } catch (const hotkeys::EInvalidToken& error) {
            EXPECT_STREQ(error.what(), message) << text;
        }
    }
}

struct Player : ::testing::Test {
    FakeKeyboard keyboard;
    ui::Application app;
    TKeySender sender{keyboard, app};
};

TEST_F(Player, ResultCodesAndNothingTypedOnFailure) {
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"ab{F13}", 2}, {"ab{ENTER", 2}, {"Привет", 2}, {"^%+", 3},
    };
    for (const auto& [text, result] : cases) {
        EXPECT_EQ(sender.PlayKeySequence(text), result) << text;
        EXPECT_FALSE(sender.InProgress()) << text;
    }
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
    EXPECT_FALSE(sender.InProgress());
    EXPECT_EQ(keyboard.hooksRemoved, 1);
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
    ASSERT_EQ(keyboard.injected.size(), 1u);
    EXPECT_EQ(keyboard.injected[0], hotkeys::BuildKeyEvents("Hello, World{ENTER}", keyboard));
    EXPECT_FALSE(sender.InProgress());
}

TEST_F(Player, ARefusedHookInjectsFromTheMessageLoop) {
    keyboard.acceptHook = false;
    EXPECT_EQ(sender.PlayKeySequence("%f"), 0);
    EXPECT_TRUE(keyboard.injected.empty());  // not before the loop runs
    app.AdvanceTime(1);
    ASSERT_EQ(keyboard.injected.size(), 1u);
    EXPECT_EQ(Describe(keyboard.injected[0]), "skd 12, skd 46, sku 46, sku 12");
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
    app.AdvanceTime(10 * hotkeys::kJournalGrace);
    EXPECT_TRUE(keyboard.injected.empty());

    EXPECT_EQ(sender.PlayKeySequence("d"), 0);
    EXPECT_EQ(keyboard.hooksSet, 2);
    EXPECT_EQ(Describe(keyboard.PlayJournal()), "kd 44, ku 44");
}

TEST(KeySender, GoingAwayMidPlaybackRemovesTheHook) {
    FakeKeyboard keyboard;
    ui::Application app;
    {
        TKeySender sender(keyboard, app);
        sender.PlayKeySequence("abc");
    }
    EXPECT_EQ(keyboard.hook, nullptr);
    EXPECT_EQ(keyboard.hooksRemoved, 1);
}

}  // namespace

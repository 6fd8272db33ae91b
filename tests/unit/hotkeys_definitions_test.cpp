/*
 * Checks the definitions file and the combination texts stored in it. Rows are encoded and
 * compared byte for byte, decoded back, and read again from damaged or cut bytes, where reading
 * must end quietly with the rows completed so far. There are two readers: one gives rows in words
 * and stops at an unknown action, the other gives raw records for registration and keeps it. The
 * Combinations tests tie together a key's three numbers: its index in the key list, its place in
 * the hotkey table and its virtual-key code.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

#include "hotkeys/definitions_file.h"
#include "hotkeys/hotkey_definition.h"
#include "hotkeys/sys_hot_key.h"
#include "shared/text_codec.h"
#include "support/definition_bytes.h"

namespace {

using hotkeys::HotkeyDefinition;
using testing_support::DefinitionBytes;

// Two digits, a blank and the terminating zero fill the four-byte buffer exactly. The loop
// variable is unsigned because a negative char would be widened to eight digits and cut off by the
// buffer.
std::string Hex(std::string_view bytes) {
    std::string text;
    char buffer[4];
    for (unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X ", c);
        text += buffer;
    }
    if (!text.empty()) text.pop_back();
    return text;
}

// 33 bytes: the string tag 06, the length 1F = 31 and 31 characters. With the list start after it,
// the first row begins at offset 34, which the round-trip test uses.
const std::string kHeaderHex =
    "06 1F 48 6F 74 6B 65 79 20 64 65 66 69 6E 69 74 69 6F 6E 73 2C 20 76 65 72 73 69 6F 6E 20 31 2E 30";

TEST(DefinitionsFile, WritesTheWorkedExampleByteForByte) {
    // After the list start 01 come the name, action 0, the parameter, four flags in the order
    // Ctrl, Alt, Shift, Win (09 on, 08 off), key index 1E = 30 for C, the active flag, and the
    // closing 00.
    const HotkeyDefinition calc{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"};
    EXPECT_EQ(Hex(hotkeys::EncodeDefinitions({calc})),
              kHeaderHex +
                  " 01"
                  " 06 04 43 61 6C 63"
                  " 02 00"
                  " 06 08 63 61 6C 63 2E 65 78 65"
                  " 09 09 08 08"
                  " 02 1E"
                  " 09"
                  " 00");

    // Showing the window takes no parameter, so none is written between action 3 and the flags.
    // The four Cyrillic letters take one byte each on disk, hence length 04.
    const HotkeyDefinition show{"Окно", "Показать", "", "F12", "Нет"};
    EXPECT_EQ(Hex(hotkeys::EncodeDefinitions({show})),
              kHeaderHex + " 01 06 04 CE EA ED EE 02 03 08 08 08 08 02 50 08 00");

    // 33 bytes of header, the list start and the list end.
    EXPECT_EQ(hotkeys::EncodeDefinitions({}).size(), 35u);
    EXPECT_TRUE(hotkeys::DecodeDefinitions(hotkeys::EncodeDefinitions({})).empty());
}

TEST(DefinitionsFile, RoundTripsEveryKindOfRow) {
    // The length counts as stored: 200 + 55 = 255 bytes on disk, though the same text takes 310
    // bytes as UTF-8 in memory. A writer that measured before converting would choose the long
    // form here.
    const std::string cyrillic255 = std::string(200, 'x') + [] {
        std::string text;
        for (int i = 0; i < 55; ++i) text += "ж";  // one byte each on disk
        return text;
    }();
    const std::string long256(256, 'p');
    const std::vector<HotkeyDefinition> rows = {
        {"Калькулятор", "Запустить программу", "C:\\Program Files\\calc.exe /x \"a b\"", "Ctrl+Alt+C", "Да"},
        {cyrillic255, "Послать сообщение", long256, "Num +", "Да"},
        {long256, "Послать сообщение", cyrillic255, "Ctrl+Num +", "Нет"},
        {"", "Запустить программу", "", "", "Да"},  // saved before a key was chosen
        {"Выключить", "Выйти из Windows", "Shutdown", "Shift+Win+Num 5", "Да"},
        {"Выход", "Выйти из Windows", "Log off", "Ctrl+Alt+Shift+Win+Scrolllock", "Нет"},
        {"Перезагрузка", "Выйти из Windows", "Reboot", "Alt+Home", "Да"},
        {"Показать", "Показать", "", "Ctrl+Alt+F12", "Да"},
        {"CD", "Открать/Закрать CD-ROM", "", "Win+End", "Да"},
    };
    const std::string bytes = hotkeys::EncodeDefinitions(rows);
    EXPECT_EQ(hotkeys::DecodeDefinitions(bytes), rows);

    // 255 bytes keep the short form; 256 take the long one with a 4-byte length.
    const std::string row1 = hotkeys::EncodeDefinitions({rows[1]});
    EXPECT_EQ(Hex(row1.substr(34, 2)), "06 FF");
    // Past the start at 34 lie tag and length (2), the text (255) and the action (2); then the
    // parameter's tag 0C and 00 01 00 00, which is 256 with the low byte first.
    EXPECT_EQ(Hex(row1.substr(34 + 2 + 255 + 2, 5)), "0C 00 01 00 00");
}

TEST(DefinitionsFile, ReadingStopsSilentlyAtDamageAndKeepsCompleteRows) {
    // Puts one complete, good row before the damage, so a case shows that this row survives and
    // the broken one leaves no trace.
    const auto calc = [](DefinitionBytes& b) -> DefinitionBytes& {
        return b.Str("Calc").Int8(0).Str("calc.exe").Flags(true, true, false, false).Int8(30).Byte(0x09);
    };
    const HotkeyDefinition calcRow{"Calc", "Запустить программу", "calc.exe", "Ctrl+Alt+C", "Да"};
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<HotkeyDefinition> rows;
    };
    DefinitionBytes b1, b2, b3, b4, b5, b6, b7, b8, b9, b10;
    // Indexes run to 94, so key 95 is the first invalid one. Strings with zero bytes are given
    // with their length, or they would end at the first zero. The header's text is not compared,
    // but a string must stand there; a wrong list start gives no rows at all.
    const std::vector<Case> cases = {
        {"wrong tag for the action", calc(b1.Header()).Str("X").Str("0").Get(), {calcRow}},
        {"key index 95", calc(b2.Header()).Str("X").Int8(3).Flags(0, 0, 0, 0).Int8(95).Byte(0x09).End().Get(),
         {calcRow}},
        {"action 7", calc(b3.Header()).Str("X").Int8(7).Flags(0, 0, 0, 0).Int8(80).Byte(0x09).End().Get(), {calcRow}},
        {"parameter 3 for action 2",
         calc(b4.Header()).Str("X").Int8(2).Int8(3).Flags(0, 0, 0, 0).Int8(80).Byte(0x09).End().Get(), {calcRow}},
        {"flag byte 0x05 reads as off and is one byte",
         b5.Header().Str("F").Int8(3).Byte(0x05).Byte(0x09).Byte(0x05).Byte(0x05).Int8(80).Byte(0x05).End().Get(),
         {{"F", "Показать", "", "Alt+F12", "Нет"}}},
        {"any header text", calc(b6.Str("something else").Byte(0x01)).End().Get(), {calcRow}},
        {"long header and 16-bit, 32-bit integers",
         b7.Byte(0x0C).Raw(std::string("\x03\0\0\0abc", 7)).Byte(0x01).Str("I").Raw(std::string("\x03\x03\x00", 3))
             .Flags(0, 0, 0, 0).Int32(80).Byte(0x09).End().Get(),
         {{"I", "Показать", "", "F12", "Да"}}},
        {"modifiers without a key read as no combination",
         b8.Header().Str("M").Int8(4).Flags(1, 1, 0, 0).Int8(-1).Byte(0x09).End().Get(),
         {{"M", "Открать/Закрать CD-ROM", "", "", "Да"}}},
        {"a list start of the wrong tag", b9.Str("Hotkey definitions, version 1.0").Byte(0x02).End().Get(), {}},
        {"a string longer than the file", calc(b10.Header()).Byte(0x0C).Raw(std::string("\xFF\xFF\xFF\x7F", 4)).Get(),
         {calcRow}},
        {"no header at all", std::string("\x01\x00", 2), {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(hotkeys::DecodeDefinitions(c.bytes), c.rows) << c.what;
}

TEST(DefinitionsFile, AFileCutAnywhereGivesTheRowsCompletedBeforeTheCut) {
    const std::vector<HotkeyDefinition> rows = {
        {"A", "Выйти из Windows", "Reboot", "Ctrl+R", "Да"},
        {"B", "Послать сообщение", "^c", "Alt+F1", "Нет"},
    };
    const std::string whole = hotkeys::EncodeDefinitions(rows);
    // The file of the first row alone, less its closing byte, ends where that row ends in the
    // whole file.
    const std::size_t firstEnd = hotkeys::EncodeDefinitions({rows[0]}).size() - 1;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // At size - 1 both rows are complete and the closing byte alone is missing, so the reader
        // must not insist on it. Before that, a half-read second row counts for nothing.
        const std::size_t expected = length < firstEnd ? 0 : length < whole.size() - 1 ? 1 : 2;
        const auto read = hotkeys::DecodeDefinitions(std::string_view(whole).substr(0, length));
        ASSERT_EQ(read.size(), expected) << "cut at " << length;
        for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], rows[i]);
    }
}

TEST(DefinitionsFile, RegistrationReadsActionAndParameterAsTheyStand) {
    DefinitionBytes bytes;
    bytes.Header()
        .Str("Seven").Int8(7).Flags(0, 0, 0, 0).Int8(80).Byte(0x09)
        .Str("Param 9").Int8(2).Int32(9).Flags(1, 0, 0, 0).Int8(28).Byte(0x08)
        .Str("No key").Int8(0).Str("x.exe").Flags(1, 1, 1, 1).Int8(-1).Byte(0x09)
        .Str("Bad key").Int8(3).Flags(0, 0, 0, 0).Int8(-2).Byte(0x09)
        .Str("Never read").Int8(3).Flags(0, 0, 0, 0).Int8(80).Byte(0x09)
        .End();
    // Action 7 and parameter 9 are kept as they stand, where DecodeDefinitions would stop. Key
    // index -1 means no key and leaves an empty combination, modifiers included; -2 ends the
    // reading, which also loses the good row after it.
    const std::vector<hotkeys::DefinitionRecord> expected = {
        {7, "", {.key = "F12"}, true, "Seven"},
        {2, "9", {.ctrl = true, .key = "A"}, false, "Param 9"},
        {0, "x.exe", {}, true, "No key"},
    };
    EXPECT_EQ(hotkeys::DecodeDefinitionRecords(bytes.Get()), expected);
}

TEST(Combinations, ComposeAndParseAreEachOthersReverse) {
    struct Case {
        bool ctrl, alt, shift, win;
        const char* key;
        const char* text;
    };
    // The plus in "Num +" is part of a key name, so a parser cannot simply split at each plus:
    // "Ctrl+Num +" is one modifier and one key.
    const Case cases[] = {
        {false, false, false, false, "F5", "F5"},
        {true, true, false, false, "C", "Ctrl+Alt+C"},
        {false, false, true, true, "Num 5", "Shift+Win+Num 5"},
        {true, false, false, false, "Num +", "Ctrl+Num +"},
        {false, false, false, false, "Num +", "Num +"},
        {true, true, true, true, "Left Arrow", "Ctrl+Alt+Shift+Win+Left Arrow"},
        {false, false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hotkeys::ComposeCombination(c.ctrl, c.alt, c.shift, c.win, c.key), c.text);
        const hotkeys::Combination parsed = hotkeys::ParseCombination(c.text);
        EXPECT_EQ(parsed, (hotkeys::Combination{c.ctrl, c.alt, c.shift, c.win, c.key})) << c.text;
    }
    // Modifiers alone keep their trailing "+".
    EXPECT_EQ(hotkeys::ComposeCombination(true, false, false, false, ""), "Ctrl+");
    EXPECT_EQ(hotkeys::ParseCombination("Ctrl+").key, "");
}

TEST(Combinations, KeyListAndKeyTableAgree) {
    // The list has an order of its own: Home at 9 stands before End at 10, though End has the
    // smaller key code. The file stores these indexes, so moving an entry would change what saved
    // files mean.
    EXPECT_EQ(hotkeys::KeyIndexOf("Backspace"), 0);
    EXPECT_EQ(hotkeys::KeyIndexOf("Home"), 9);
    EXPECT_EQ(hotkeys::KeyIndexOf("End"), 10);
    EXPECT_EQ(hotkeys::KeyIndexOf("C"), 30);
    EXPECT_EQ(hotkeys::KeyIndexOf("Num +"), 65);
    EXPECT_EQ(hotkeys::KeyIndexOf("F12"), 80);
    EXPECT_EQ(hotkeys::KeyIndexOf("Scrolllock"), 94);
    EXPECT_EQ(hotkeys::KeyIndexOf(""), -1);
    EXPECT_EQ(hotkeys::KeyIndexOf("f12"), -1);
    EXPECT_EQ(hotkeys::KeyNameOf(-1), "");
    EXPECT_EQ(hotkeys::KeyNameOf(95), "");
    for (int i = 0; i < 95; ++i) EXPECT_EQ(hotkeys::KeyIndexOf(hotkeys::KeyNameOf(i)), i);

    // A second numbering, into the hotkey table: Home has index 9 but number 13, End 10 but 12.
    // Number 0 stands for no key.
    const std::pair<const char*, int> numbers[] = {{"Backspace", 2}, {"Home", 13},  {"End", 12},
                                                   {"A", 34},        {"Num -", 73}, {"F1", 76},
                                                   {"F24", 99},      {"Scrolllock", 101}, {"Nothing", 0}};
    for (const auto& [name, number] : numbers)
        EXPECT_EQ(hotkeys::HotKeyOfCombination(hotkeys::Combination{.key = name}).key, number) << name;
    // Every key of the list has a number whose code is the key's own.
    for (const auto& entry : hotkeys::kKeyList)
        EXPECT_EQ(hotkeys::kHotKeyTable[hotkeys::KeyNumberOfCode(entry.code)], entry.code) << entry.name;
    // Codes of the table that no name in the key list reaches, so the loop above passes them by.
    EXPECT_EQ(hotkeys::kHotKeyTable[1], 0x03);
    EXPECT_EQ(hotkeys::kHotKeyTable[19], 0x2B);

    const hotkeys::HotKeyOf all = hotkeys::HotKeyOfCombination("Ctrl+Alt+Shift+Win+F1");
    EXPECT_EQ(all.modifiers, 15);
    // The program's own modifier bits are translated to the system's, where Alt is 1, Ctrl 2,
    // Shift 4 and Win 8.
    EXPECT_EQ(hotkeys::SystemModifiers(hotkeys::kHotShift), 4u);
    EXPECT_EQ(hotkeys::SystemModifiers(hotkeys::kHotCtrl), 2u);
    EXPECT_EQ(hotkeys::SystemModifiers(hotkeys::kHotAlt), 1u);
    EXPECT_EQ(hotkeys::SystemModifiers(hotkeys::kHotWin), 8u);
}

TEST(Combinations, EveryKeyOfTheListHasItsPlaceAndItsVirtualKeyCode) {
    // Written out from the key list, not generated: a slipped entry or a wrong code shows here.
    const std::pair<const char*, unsigned> expected[] = {
        {"Backspace", 0x08}, {"Tab", 0x09}, {"Return", 0x0D}, {"Pause", 0x13}, {"Capslock", 0x14},
        {"Escape", 0x1B}, {"Space", 0x20}, {"PgUp", 0x21}, {"PgDn", 0x22}, {"Home", 0x24},
        {"End", 0x23}, {"Left Arrow", 0x25}, {"Up Arrow", 0x26}, {"Right Arrow", 0x27}, {"Down Arrow", 0x28},
        {"PrintScreen", 0x2C}, {"Insert", 0x2D}, {"Delete", 0x2E},
        {"0", 0x30}, {"1", 0x31}, {"2", 0x32}, {"3", 0x33}, {"4", 0x34},
        {"5", 0x35}, {"6", 0x36}, {"7", 0x37}, {"8", 0x38}, {"9", 0x39},
        {"A", 0x41}, {"B", 0x42}, {"C", 0x43}, {"D", 0x44}, {"E", 0x45}, {"F", 0x46}, {"G", 0x47},
        {"H", 0x48}, {"I", 0x49}, {"J", 0x4A}, {"K", 0x4B}, {"L", 0x4C}, {"M", 0x4D}, {"N", 0x4E},
        {"O", 0x4F}, {"P", 0x50}, {"Q", 0x51}, {"R", 0x52}, {"S", 0x53}, {"T", 0x54}, {"U", 0x55},
        {"V", 0x56}, {"W", 0x57}, {"X", 0x58}, {"Y", 0x59}, {"Z", 0x5A},
        {"Num 0", 0x60}, {"Num 1", 0x61}, {"Num 2", 0x62}, {"Num 3", 0x63}, {"Num 4", 0x64},
        {"Num 5", 0x65}, {"Num 6", 0x66}, {"Num 7", 0x67}, {"Num 8", 0x68}, {"Num 9", 0x69},
        {"Num *", 0x6A}, {"Num +", 0x6B}, {"Num -", 0x6D}, {"Num .", 0x6E}, {"Num /", 0x6F},
        {"F1", 0x70}, {"F2", 0x71}, {"F3", 0x72}, {"F4", 0x73}, {"F5", 0x74}, {"F6", 0x75},
        {"F7", 0x76}, {"F8", 0x77}, {"F9", 0x78}, {"F10", 0x79}, {"F11", 0x7A}, {"F12", 0x7B},
        {"F13", 0x7C}, {"F14", 0x7D}, {"F15", 0x7E}, {"F16", 0x7F}, {"F17", 0x80}, {"F18", 0x81},
        {"F19", 0x82}, {"F20", 0x83}, {"F21", 0x84}, {"F22", 0x85}, {"F23", 0x86}, {"F24", 0x87},
        {"Numlock", 0x90}, {"Scrolllock", 0x91},
    };
    static_assert(std::size(expected) == 95);
    for (int index = 0; index < 95; ++index) {
        const auto& [name, code] = expected[index];
        EXPECT_EQ(hotkeys::KeyNameOf(index), name) << "key index " << index;
        EXPECT_EQ(hotkeys::KeyIndexOf(name), index) << name;
        EXPECT_EQ(hotkeys::KeyCodeOf(name), code) << name;
        // What registration finally hands to the system, alone and under every modifier.
        const hotkeys::HotKeyOf hotKey = hotkeys::HotKeyOfCombination(std::string("Ctrl+Alt+Shift+Win+") + name);
        EXPECT_EQ(hotkeys::kHotKeyTable[hotKey.key], code) << name;
        EXPECT_EQ(hotKey.modifiers, 15) << name;
        EXPECT_EQ(hotkeys::kHotKeyTable[hotkeys::HotKeyOfCombination(name).key], code) << name;
    }
    // A listed name ("Num 1") followed by more is unknown; 0 is the answer for no such key.
    EXPECT_EQ(hotkeys::KeyCodeOf("Num 10"), 0);
}

TEST(DefinitionsFile, LivesBesideTheProgram) {
    EXPECT_EQ(hotkeys::DefinitionsFileName("C:\\Program Files\\Dalvoren\\dalvoren.exe"),
              "C:\\Program Files\\Dalvoren\\dalvoren.hkd");
    // The last dot belongs to the folder, so nothing is cut and the extension is just appended.
    EXPECT_EQ(hotkeys::DefinitionsFileName("C:\\v1.2\\dalvoren"), "C:\\v1.2\\dalvoren.hkd");
    // The name's last dot counts, the case of the extension does not, and the earlier dot stays.
    EXPECT_EQ(hotkeys::DefinitionsFileName("C:\\a.b\\Dalvoren.x.EXE"), "C:\\a.b\\Dalvoren.x.hkd");
}

}  // namespace

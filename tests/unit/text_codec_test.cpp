#include "shared/text_codec.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCodec, Cp1251RoundTripsCyrillicAndMarksTheUnmappable) {
    const std::string all = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя№«»—€";
    const std::string bytes = shared::Utf8ToCp1251(all);
    EXPECT_EQ(bytes.size(), 71u);  // one byte per character
    EXPECT_EQ(shared::Cp1251ToUtf8(bytes), all);
    EXPECT_EQ(shared::Utf8ToCp1251("Ж"), "\xC6");
    EXPECT_EQ(shared::Utf8ToCp1251("a€b"), "a\x88" "b");
    EXPECT_EQ(shared::Utf8ToCp1251("日本"), "??");
    EXPECT_EQ(shared::Utf8ToCp1251(std::string("\xFF" "a", 2)), "?a");  // malformed input
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(shared::Utf8ToCp1251(shared::Cp1251ToUtf8(one)), one) << b;
    }
}

// A malformed sequence gives "?" for each byte it spans: it never becomes the character that
// its bits would spell.
TEST(TextCodec, MalformedUtf8NeverBecomesACharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("a\xC0\x80" "b", 4), "a??b"},      // overlong NUL
        {"\xC1\xBB", "??"},                             // overlong "{"
        {"\xE0\x80\xAF", "???"},                        // overlong "/" in three bytes
        {"\xF0\x80\x80\xAF", "????"},                   // and in four
        {"\xE0\x9F\xBF", "???"},                        // U+07FF in three bytes
        {"\xED\xA0\x80", "???"},                        // surrogate U+D800
        {"\xED\xBF\xBF", "???"},                        // surrogate U+DFFF
        {"\xF4\x90\x80\x80", "????"},                   // U+110000
        {"\xF7\xBF\xBF\xBF", "????"},                   // U+1FFFFF
        {"\xD0", "?"},                                  // cut off
        {"\xD0" "a", "?a"},                             // cut by an ASCII byte
        {"\xC2\xA0\xD0\x81", "\xA0\xA8"},               // shortest forms: no-break space, Ё
        {"\xEF\xBF\xBD", "?"},                          // U+FFFD itself is no Windows-1251 character
    };
    for (const auto& [utf8, bytes] : cases) EXPECT_EQ(shared::Utf8ToCp1251(utf8), bytes) << utf8;
}

TEST(TextCodec, FitsCp1251TellsWhatTheStoresCanHold) {
    for (const char* fits : {"", "C:\\Программы\\Блокнот.exe", "№ «цитата» — €", "\x7F"})
        EXPECT_TRUE(shared::FitsCp1251(fits)) << fits;
    for (const char* refused : {"C:\\Café\\app.exe", "日本", "?\xC0\x80", "\xD0", "\xED\xA0\x80"})
        EXPECT_FALSE(shared::FitsCp1251(refused)) << refused;
}

}  // namespace

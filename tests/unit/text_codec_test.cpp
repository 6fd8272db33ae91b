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

}  // namespace

#pragma once
// Windows-1251 at the boundary of the stores that keep ANSI text. Inside, text is UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace shared {

// Decodes the UTF-8 character at `pos` and moves past it. A malformed sequence (a stray or
// cut-off byte, an overlong form, a surrogate, a code point above U+10FFFF) yields U+FFFD and
// moves one byte on.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos);
// Characters that Windows-1251 cannot hold become "?", as the system's conversion does; so does
// each byte of a malformed sequence (overlong forms, surrogates and code points above U+10FFFF
// included).
std::string Utf8ToCp1251(std::string_view utf8);
// Whether every character of the text has a Windows-1251 byte (malformed UTF-8 has none): what
// the stores kept in Windows-1251 can hold. The editors refuse other texts with kCp1251Refusal.
bool FitsCp1251(std::string_view utf8);
// The message that refuses such a text.
inline constexpr const char* kCp1251Refusal =
    "Текст содержит символы, которые нельзя сохранить в кодировке Windows-1251. Замените или удалите их.";
// The five unassigned bytes of Windows-1251 map to the control characters of the same number.
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace shared

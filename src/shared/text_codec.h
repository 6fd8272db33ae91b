#pragma once
// Windows-1251 at the boundary of the stores that keep ANSI text. Inside, text is UTF-8.
#include <string>
#include <string_view>

namespace shared {

// Characters that Windows-1251 cannot hold become "?", as the system's conversion does.
std::string Utf8ToCp1251(std::string_view utf8);
// The five unassigned bytes of Windows-1251 map to the control characters of the same number.
std::string Cp1251ToUtf8(std::string_view bytes);

}  // namespace shared

#pragma once
// UTF-8 inside; at the system's boundary UTF-16 for the wide (W) calls, Windows-1251 bytes for
// the stores defined by them, and the system's ANSI code page only for calls without a wide form.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace platform::win32 {

inline std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

inline std::string Narrow(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The code page of the stores that keep ANSI text, whatever the system runs with.
inline constexpr UINT kStoreCodePage = 1251;

// UTF-8 in a single-byte code page; nothing when a character has no byte of its own there (no
// best-fit stand-ins such as "e" for "é", no "?").
inline std::optional<std::string> ToCodePage(std::string_view utf8, UINT codePage) {
    // UTF-8 takes neither the flag nor the question (a system may run with it as its ANSI page).
    if (codePage == CP_UTF8 || (codePage == CP_ACP && GetACP() == CP_UTF8)) return std::string(utf8);
    const std::wstring wide = Widen(utf8);
    if (wide.empty()) return std::string();
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                        length, nullptr, nullptr);
    return bytes;
}

inline std::string FromCodePage(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
    return Narrow(wide);
}

}  // namespace platform::win32

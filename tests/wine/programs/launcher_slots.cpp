// For the end-to-end tests: lists the launch slot images of a main window, one line each in
// slot order (rows top to bottom, left to right): handle, screen left, top, width, height; or
// prints the text of the hint window on show (the tip's text is only known to its process, so it
// is asked with WM_GETTEXT). Output is UTF-8.
// Usage: launcher_slots <main window handle in hex> | launcher_slots hint
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Slot {
    HWND window;
    RECT rect;
};

BOOL CALLBACK PrintHint(HWND window, LPARAM) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpW(name, L"tooltips_class32") != 0 || !IsWindowVisible(window)) return TRUE;
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
    char utf8[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%s\n", utf8);
    return TRUE;
}

BOOL CALLBACK Collect(HWND window, LPARAM param) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpW(name, L"DalvorenImage") == 0) {
        RECT rect{};
        GetWindowRect(window, &rect);
        reinterpret_cast<std::vector<Slot>*>(param)->push_back({window, rect});
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    if (lstrcmpA(argv[1], "hint") == 0) {
        EnumWindows(PrintHint, 0);
        return 0;
    }
    HWND main = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[1], nullptr, 16)));
    if (!IsWindow(main)) return 1;
    std::vector<Slot> slots;
    EnumChildWindows(main, Collect, reinterpret_cast<LPARAM>(&slots));
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        return a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left;
    });
    for (const Slot& slot : slots)
        std::printf("0x%llx %ld %ld %ld %ld\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(slot.window)),
                    slot.rect.left, slot.rect.top, slot.rect.right - slot.rect.left, slot.rect.bottom - slot.rect.top);
    return 0;
}

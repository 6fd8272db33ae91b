// The baseline of the start-up benchmark: one plain window, the same compiler and flags.
#include <windows.h>

namespace {
// Registers a window class, shows one window of it and pumps messages until closing that window
// posts WM_QUIT, which ends the loop and the process.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour stands in for a brush only as its index plus one, which keeps index 0
    // distinct from a null brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"Baseline";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, L"Baseline", L"Baseline", WS_CAPTION | WS_BORDER, 100, 100, 180, 380, nullptr,
                                  nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    // WM_QUIT gives 0 and an error gives -1, so > 0 ends the loop on both.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

// The floor of the start-up benchmark: the least a tray utility of this kind loads and shows,
// built the same way as dalvoren.exe. The common-controls v6 manifest and InitCommonControlsEx;
// one window with a menu bar, a list box, twelve icon cells, a progress bar and a label that a
// one-second timer renews; an icon in the notification area.
// Built with LEAN_FLOOR it is the lean floor: only what dalvoren.exe has at a first start, its
// twelve cells empty (no slot is set) and the system's icon for the window and the notification
// area (no icon resource of its own, let alone one loaded for each cell).
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <iterator>

namespace {

constexpr UINT kTrayMessage = WM_APP + 1;
constexpr UINT_PTR kClockTimer = 1;
constexpr int kCells = 12;
HWND g_clock = nullptr;

#ifdef LEAN_FLOOR
constexpr const wchar_t* kClass = L"LeanFloor";
constexpr const wchar_t* kTitle = L"Lean floor";
HICON ProgramIcon() { return LoadIconW(nullptr, IDI_APPLICATION); }
#else
constexpr const wchar_t* kClass = L"TrayFloor";
constexpr const wchar_t* kTitle = L"Tray floor";
HICON ProgramIcon() { return LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)); }
#endif

NOTIFYICONDATAW TrayData(HWND window) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 1;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = ProgramIcon();
    lstrcpynW(data.szTip, kTitle, static_cast<int>(std::size(data.szTip)));
    return data;
}

void ShowTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
    SetWindowTextW(g_clock, text);
}

void CreateChildren(HWND window) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
#ifndef LEAN_FLOOR
    const HICON icon = ProgramIcon();
#endif
    for (int cell = 0; cell < kCells; ++cell) {
        HWND picture = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY,
                                       8 + (cell % 6) * 40, 8 + (cell / 6) * 40, 36, 36, window, nullptr, instance,
                                       nullptr);
#ifdef LEAN_FLOOR
        (void)picture;
#else
        SendMessageW(picture, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
#endif
    }
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY,
                                8, 92, 236, 80, window, nullptr, instance, nullptr);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"C:\\"));
    HWND progress = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 8, 180, 236, 16, window,
                                    nullptr, instance, nullptr);
    SendMessageW(progress, PBM_SETPOS, 40, 0);
    g_clock = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_CENTER, 8, 204, 236, 18, window,
                              nullptr, instance, nullptr);
    ShowTime();
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            CreateChildren(window);
            SetTimer(window, kClockTimer, 1000, nullptr);
            NOTIFYICONDATAW data = TrayData(window);
            Shell_NotifyIconW(NIM_ADD, &data);
            return 0;
        }
        case WM_TIMER:
            if (wParam == kClockTimer) ShowTime();
            return 0;
        case WM_COMMAND:
            // Menu items 1 and 2 arrive here, and so do notifications from the list box and icon
            // cells; those children have id 0, so neither test matches them.
            if (LOWORD(wParam) == 1) ShowWindow(window, SW_SHOW);
            if (LOWORD(wParam) == 2) DestroyWindow(window);
            return 0;
        case kTrayMessage:
            // The icon's callback carries the mouse message in lParam.
            if (lParam == WM_LBUTTONDBLCLK) ShowWindow(window, SW_SHOW);
            return 0;
        case WM_DESTROY: {
            // The icon is removed while the window handle that identifies it is still valid.
            NOTIFYICONDATAW data = TrayData(window);
            Shell_NotifyIconW(NIM_DELETE, &data);
            PostQuitMessage(0);
            return 0;
        }
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);

    HMENU bar = CreateMenu();
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 1, L"Show");
    AppendMenuW(menu, MF_STRING, 2, L"Exit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), L"Menu");

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = ProgramIcon();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClass;
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, kClass, kTitle, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 100, 100,
                                  260, 290, nullptr, bar, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

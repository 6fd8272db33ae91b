// A stand-in for the programs that hotkeys start and type into.
//   hotkeys_probe record <file> [arguments...]  writes its command line and the show request of
//                                                its start-up record to <file>, then ends
//   hotkeys_probe edit                           shows a window "Dalvoren hotkeys probe" whose
//                                                multi-line edit has the keyboard focus, until closed
//   hotkeys_probe hold                           holds Ctrl+Alt+K as another program would and shows
//                                                a window "Dalvoren hotkey holder" once it does
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int Record(const char* out) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    // Written aside and renamed, so a reader never sees half a record.
    const std::string partial = std::string(out) + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return 2;
    std::fprintf(file, "commandline=%s\nshow=%u\n", GetCommandLineA(),
                 (startup.dwFlags & STARTF_USESHOWWINDOW) ? static_cast<unsigned>(startup.wShowWindow) : 999u);
    std::fclose(file);
    return MoveFileExA(partial.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 3;
}

HWND g_edit = nullptr;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && g_edit) SetFocus(g_edit);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

int Edit() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"DalvorenHotkeysProbe";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Dalvoren hotkeys probe",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
    g_edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_WANTRETURN, 10,
                             10, 360, 120, window, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(window);
    SetFocus(g_edit);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

int Hold() {
    if (!RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, 'K')) return 4;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"DalvorenHotkeyHolder";
    RegisterClassW(&windowClass);
    CreateWindowExW(0, windowClass.lpszClassName, L"Dalvoren hotkey holder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500,
                    100, 240, 80, nullptr, nullptr, windowClass.hInstance, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "record") == 0) return Record(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "edit") == 0) return Edit();
    if (argc >= 2 && std::strcmp(argv[1], "hold") == 0) return Hold();
    std::fprintf(stderr, "usage: hotkeys_probe record <file> [arguments...] | hotkeys_probe edit\n");
    return 1;
}

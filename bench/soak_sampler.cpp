// soak_sampler <window class>: loads soak_probe.dll into the process that owns the first window
// of that class (a hook on the window's thread) and prints the probe's counts on one line:
// "gdi N windows N menus N icons N private KB". Exit status 1 when no answer came.
#include <cstdio>
#include <string>

#include "soak_probe.h"

namespace {

std::wstring g_reply;

LRESULT CALLBACK ReplyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data->dwData == soak_probe::kReplyTag)
            g_reply.assign(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soak_sampler <window class>\n");
        return 2;
    }
    HWND target = FindWindowW(argv[1], nullptr);
    if (!target) {
        std::fprintf(stderr, "soak_sampler: no window of that class\n");
        return 1;
    }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring library(path);
    library = library.substr(0, library.find_last_of(L"\\/") + 1) + soak_probe::kLibraryName;
    HMODULE module = LoadLibraryW(library.c_str());
    auto* hook = module ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(
                              GetProcAddress(module, soak_probe::kHookProcName)))
                        : nullptr;
    WNDCLASSW replyClass{};
    replyClass.lpfnWndProc = ReplyProc;
    replyClass.hInstance = GetModuleHandleW(nullptr);
    replyClass.lpszClassName = L"DalvorenSoakSampler";
    RegisterClassW(&replyClass);
    HWND reply = CreateWindowW(replyClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               replyClass.hInstance, nullptr);
    const DWORD thread = GetWindowThreadProcessId(target, nullptr);
    HHOOK installed = hook && reply ? SetWindowsHookExW(WH_CALLWNDPROC, hook, module, thread) : nullptr;
    if (installed) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(target, RegisterWindowMessageW(soak_probe::kRequestMessage),
                            reinterpret_cast<WPARAM>(reply), 0, SMTO_ABORTIFHUNG, 10000, &result);
        UnhookWindowsHookEx(installed);
    }
    if (g_reply.empty()) {
        std::fprintf(stderr, "soak_sampler: the probe did not answer\n");
        return 1;
    }
    std::printf("%ls\n", g_reply.c_str());
    return 0;
}

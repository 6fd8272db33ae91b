// The program's entry: the one place that wires the Win32 desktop and native peers to the program.
#include <windows.h>

#include <string>
#include <string_view>

#include "platform/win32/win32_system.h"
#include "shell/program.h"
#include "ui/application.h"
#include "ui/win32/peers.h"
#include "ui/win32/win32_desktop.h"

namespace {

// DALVOREN_START_TRACE=<file>: each milestone of the start is added to that file as a line
// "<milliseconds since the process was created> <milestone>", for finding where the start goes.
shell::StartMark StartTrace() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"DALVOREN_START_TRACE", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    FILETIME created{}, unused{};
    GetProcessTimes(GetCurrentProcess(), &created, &unused, &unused, &unused);
    const auto ticks = [](const FILETIME& time) {
        return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return [file = std::wstring(path), start = ticks(created), ticks](std::string_view milestone) {
        FILETIME now{};
        GetSystemTimePreciseAsFileTime(&now);
        const std::string line = std::to_string((ticks(now) - start) / 10000) + " " + std::string(milestone) + "\r\n";
        HANDLE out = CreateFileW(file.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (out == INVALID_HANDLE_VALUE) return;
        DWORD written = 0;
        WriteFile(out, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(out);
    };
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const shell::StartMark mark = StartTrace();
    if (mark) mark("entry");
    ui::win32::Win32Desktop desktop;
    if (mark) mark("taskbar window made");
    ui::win32::Win32PeerFactory peers(desktop);
    ui::Application app(desktop, &peers);
    platform::win32::Win32System system;
    if (mark) mark("system interfaces made");
    return shell::RunProgram(app, system.Get(), mark);
}

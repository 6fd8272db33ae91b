// Start-up probe for the start-up benchmark: starts a program, measures the time until its
// window of the given class is visible, then reports the private memory once it idles.
// Protocol on stdout: "visible <ms>", "ready <windows pid>", then after a line on stdin
// "private <bytes>" and "regions ..." (committed memory by kind), and the program is ended.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <string>

namespace {

// Polled every millisecond while the program starts, so it asks as little of the window server
// as it can (under Wine every question about another process's window is a round trip to the
// server the starting program waits on too): the server matches the class, and only the
// windows of that class are asked their process and visibility.
bool FindVisible(DWORD processId, const wchar_t* className) {
    for (HWND window = FindWindowExW(nullptr, nullptr, className, nullptr); window;
         window = FindWindowExW(nullptr, window, className, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window)) return true;
    }
    return false;
}

// Where the memory lies: committed kilobytes and region counts by kind (private, mapped files,
// program images) and the number of loaded modules.
void PrintRegions(HANDLE process) {
    unsigned long long kb[3] = {}, regions[3] = {};
    MEMORY_BASIC_INFORMATION region{};
    for (auto* address = static_cast<const char*>(nullptr);
         VirtualQueryEx(process, address, &region, sizeof region) == sizeof region;
         address = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State != MEM_COMMIT) continue;
        const int kind = region.Type == MEM_PRIVATE ? 0 : region.Type == MEM_MAPPED ? 1 : 2;
        kb[kind] += region.RegionSize / 1024;
        ++regions[kind];
    }
    HMODULE modules[1];
    DWORD needed = 0;
    EnumProcessModules(process, modules, sizeof modules, &needed);
    std::printf("regions private %llu KB in %llu, mapped %llu KB in %llu, image %llu KB in %llu, modules %lu\n", kb[0],
                regions[0], kb[1], regions[1], kb[2], regions[2], needed / static_cast<DWORD>(sizeof(HMODULE)));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_probe <program.exe> <window class>\n");
        return 2;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, start, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 1;
    bool visible = false;
    for (int i = 0; i < 30000 && !visible; ++i) {
        visible = FindVisible(process.dwProcessId, argv[2]);
        if (!visible) Sleep(1);
    }
    QueryPerformanceCounter(&now);
    if (!visible) return 1;
    std::printf("visible %.1f\n", 1000.0 * double(now.QuadPart - start.QuadPart) / double(frequency.QuadPart));
    std::printf("ready %lu\n", process.dwProcessId);
    std::fflush(stdout);

    char line[16];
    std::fgets(line, sizeof line, stdin);  // the caller has measured the idle wake-ups
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    // Wine fills only the page-file figure, which is the same private commit charge.
    const SIZE_T privateBytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    std::printf("private %llu\n", static_cast<unsigned long long>(privateBytes));
    PrintRegions(process.hProcess);
    std::fflush(stdout);
    TerminateProcess(process.hProcess, 0);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}

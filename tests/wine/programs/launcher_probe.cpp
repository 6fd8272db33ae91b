// Started by the launcher tests: writes what it was started with (its own path, working
// directory, command line and the start-up record's show request) to the file named by
// DALVOREN_PROBE_OUT.
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    char out[MAX_PATH] = {};
    if (GetEnvironmentVariableA("DALVOREN_PROBE_OUT", out, MAX_PATH) == 0) return 1;
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, MAX_PATH);
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);

    // Written aside and renamed, so a reader never sees half a record.
    const std::string partial = std::string(out) + ".part";
    FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) return 2;
    std::fprintf(file, "module=%s\ndirectory=%s\ncommandline=%s\nflags=%lu\nshow=%u\n", module, directory,
                 GetCommandLineA(), static_cast<unsigned long>(startup.dwFlags),
                 static_cast<unsigned>(startup.wShowWindow));
    std::fclose(file);
    return MoveFileExA(partial.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 3;
}

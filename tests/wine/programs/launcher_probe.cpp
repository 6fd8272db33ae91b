// Started by the launcher tests: writes what it was started with (its own path, working
// directory, command line and the start-up record's show request) to the file named by
// DALVOREN_PROBE_OUT, in UTF-8, so paths outside the system's code page come through whole.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace

int main() {
    wchar_t out[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"DALVOREN_PROBE_OUT", out, MAX_PATH) == 0) return 1;
    wchar_t module[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, module, MAX_PATH);
    wchar_t directory[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, directory);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);

    // Written aside and renamed, so a reader never sees half a record.
    const std::wstring partial = std::wstring(out) + L".part";
    FILE* file = _wfopen(partial.c_str(), L"wb");
    if (!file) return 2;
    std::fprintf(file, "module=%s\ndirectory=%s\ncommandline=%s\nflags=%lu\nshow=%u\n", Utf8(module).c_str(),
                 Utf8(directory).c_str(), Utf8(GetCommandLineW()).c_str(),
                 static_cast<unsigned long>(startup.dwFlags), static_cast<unsigned>(startup.wShowWindow));
    std::fclose(file);
    return MoveFileExW(partial.c_str(), out, MOVEFILE_REPLACE_EXISTING) ? 0 : 3;
}

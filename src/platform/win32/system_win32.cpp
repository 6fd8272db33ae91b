// Named mutexes, the shell's open operation, the program's own file name and the clock.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "handles.h"
#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

// Keeps a handle to the named mutex. The name exists in the system for as long as some handle to
// it is open, so the holder of this object keeps it taken.
class Win32Mutex : public NamedMutex {
public:
    explicit Win32Mutex(HANDLE handle) : handle_(handle) {}

private:
    UniqueKernelHandle handle_;
};

class Win32Mutexes : public Mutexes {
public:
    // The mutex is never owned here: the existence of its name is the signal. When another handle
    // already holds the name, the call still succeeds and gives a handle to the same mutex, with
    // alreadyExisted set.
    MutexResult Create(const std::string& name) override {
        HANDLE handle = CreateMutexW(nullptr, FALSE, Widen(name).c_str());
        // Read before anything else is called, since the allocation below could change the last
        // error.
        const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
        MutexResult result;
        if (handle) result.handle = std::make_unique<Win32Mutex>(handle);
        result.alreadyExisted = existed;
        return result;
    }

    bool PostToOtherCopy(const std::string& windowClass, const std::string& fileName, unsigned message) override {
        const std::wstring className = Widen(windowClass);
        const std::wstring wanted = Widen(fileName);
        const DWORD self = GetCurrentProcessId();
        for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, className.c_str(), nullptr)) != nullptr;) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process == 0 || process == self || !RunsProgramNamed(process, wanted)) continue;
            AllowSetForegroundWindow(process);
            return PostMessageW(window, message, message, 0) != FALSE;
        }
        return false;
    }

private:
    // Only what a standard user may ask of another user's or an elevated program.
    static bool RunsProgramNamed(DWORD process, const std::wstring& fileName) {
        const UniqueKernelHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
        if (!handle) return false;
        std::wstring path(32768, L'\0');
        DWORD length = static_cast<DWORD>(path.size());
        if (!QueryFullProcessImageNameW(handle.get(), 0, path.data(), &length)) return false;
        path.resize(length);
        const std::size_t slash = path.find_last_of(L"\\/");
        const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
        return CompareStringOrdinal(name.c_str(), -1, fileName.c_str(), -1, TRUE) == CSTR_EQUAL;
    }
};

class Win32Shell : public Shell {
public:
    // The result is a number in the guise of an HINSTANCE: above 32 the open succeeded, otherwise
    // it is an error code. Empty parameters and an empty directory are passed as null, meaning
    // none given.
    long Open(const std::string& target, const std::string& parameters, const std::string& directory) override {
        const std::wstring file = Widen(target);
        const std::wstring params = Widen(parameters);
        const std::wstring dir = Widen(directory);
        const HINSTANCE result = ShellExecuteW(nullptr, L"open", file.c_str(), params.empty() ? nullptr : params.c_str(),
                                               dir.empty() ? nullptr : dir.c_str(), SW_SHOWNORMAL);
        return static_cast<long>(reinterpret_cast<INT_PTR>(result));
    }
};

class Win32Module : public Module {
public:
    std::string ProgramFileName() override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            // A path that does not fit is cut and reported as the full buffer size, so only a
            // smaller length proves it whole. The buffer grows from 260 to 520 and so on until it
            // fits. A failure answers 0 and ends as an empty string.
            if (length < path.size()) {
                path.resize(length);
                return Narrow(path);
            }
            path.resize(path.size() * 2);
        }
    }
};

class Win32Clock : public Clock {
public:
    DateTime Now() override {
        SYSTEMTIME time{};
        GetLocalTime(&time);
        return {time.wYear, time.wMonth, time.wDay, time.wDayOfWeek, time.wHour, time.wMinute, time.wSecond,
                time.wMilliseconds};
    }

    // Follows the user's regional settings, so the text is for display, not for parsing back. The
    // time includes seconds.
    std::string FormatShortDateLongTime(const DateTime& when) override {
        const SYSTEMTIME time = ToSystemTime(when);
        // Zeroed first, so a call that fails, as on an impossible date, leaves an empty string for
        // Narrow, which reads up to the first null.
        wchar_t date[128] = {};
        wchar_t clock[128] = {};
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, date, 128);
        GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &time, nullptr, clock, 128);
        return Narrow(date) + " " + Narrow(clock);
    }

    std::string LongDayName(const DateTime& when) override {
        const SYSTEMTIME time = ToSystemTime(when);
        wchar_t name[128] = {};
        // The picture "dddd" gives the full day name in the user's language. The system works the
        // weekday out from the date itself, so a wrong dayOfWeek does no harm.
        GetDateFormatW(LOCALE_USER_DEFAULT, 0, &time, L"dddd", name, 128);
        return Narrow(name);
    }

private:
    // The reverse of Now, field by field, narrowing each number to the 16 bits SYSTEMTIME holds.
    static SYSTEMTIME ToSystemTime(const DateTime& when) {
        SYSTEMTIME time{};
        time.wYear = static_cast<WORD>(when.year);
        time.wMonth = static_cast<WORD>(when.month);
        time.wDay = static_cast<WORD>(when.day);
        time.wDayOfWeek = static_cast<WORD>(when.dayOfWeek);
        time.wHour = static_cast<WORD>(when.hour);
        time.wMinute = static_cast<WORD>(when.minute);
        time.wSecond = static_cast<WORD>(when.second);
        time.wMilliseconds = static_cast<WORD>(when.millisecond);
        return time;
    }
};

}  // namespace

std::unique_ptr<Mutexes> CreateMutexes() { return std::make_unique<Win32Mutexes>(); }
std::unique_ptr<Shell> CreateShell() { return std::make_unique<Win32Shell>(); }
std::unique_ptr<Module> CreateModule() { return std::make_unique<Win32Module>(); }
std::unique_ptr<Clock> CreateClock() { return std::make_unique<Win32Clock>(); }

}  // namespace platform::win32

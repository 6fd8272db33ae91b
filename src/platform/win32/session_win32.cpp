// Ending the session. Shutdown and restart need the shutdown privilege switched on first.
#include <windows.h>

#include "handles.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Session : public Session {
public:
    // Has to succeed before ExitWindowsEx is asked to shut down or restart; logging off does not
    // need it.
    bool EnableShutdownPrivilege() override {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return false;
        // Takes over the token handle, so the returns below need no closing of their own.
        const UniqueKernelHandle owner(token);
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        if (!LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)) return false;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        // The call reports success even when the account does not hold the privilege; only the
        // last error tells the two apart, so it must be read straight after.
        if (!AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr)) return false;
        return GetLastError() == ERROR_SUCCESS;  // not ERROR_NOT_ALL_ASSIGNED
    }

    // True means that the shutdown has begun, not that it has finished.
    bool ExitWindowsEx(unsigned flags, unsigned reserved) override { return ::ExitWindowsEx(flags, reserved) != FALSE; }
};

}  // namespace

std::unique_ptr<Session> CreateSession() { return std::make_unique<Win32Session>(); }

}  // namespace platform::win32

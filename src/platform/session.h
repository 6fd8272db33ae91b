#pragma once
// Ending the Windows session.
namespace platform {

inline constexpr unsigned kEwxLogoff = 0;
inline constexpr unsigned kEwxShutdown = 1;
inline constexpr unsigned kEwxReboot = 2;

class Session {
public:
    virtual ~Session() = default;
    // Enables the shutdown privilege in the process token (AdjustTokenPrivileges with
    // SE_SHUTDOWN_NAME), which NT-family systems require before ExitWindowsEx can shut down or
    // restart. False when refused.
    virtual bool EnableShutdownPrivilege() = 0;
    // ExitWindowsEx(flags, reserved): true when the system accepted the request.
    virtual bool ExitWindowsEx(unsigned flags, unsigned reserved) = 0;
};

}  // namespace platform

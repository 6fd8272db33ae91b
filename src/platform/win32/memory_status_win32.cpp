// Memory figures from GlobalMemoryStatusEx: GlobalMemoryStatus caps them at 4 GB.
#include <windows.h>

#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32MemoryInfo : public MemoryInfo {
public:
    MemoryStatus GetStatus() override {
        MEMORYSTATUSEX status{};
        status.dwLength = sizeof status;
        if (!GlobalMemoryStatusEx(&status)) return {};
        return {status.ullTotalPhys, status.ullAvailPhys, status.ullTotalPageFile, status.ullAvailPageFile};
    }
};

}  // namespace

std::unique_ptr<MemoryInfo> CreateMemoryInfo() { return std::make_unique<Win32MemoryInfo>(); }

}  // namespace platform::win32

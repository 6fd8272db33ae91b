// Drive types and space through the wide calls.
#include <windows.h>

#include "wide.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Drives : public Drives {
public:
    DriveType RootType(const std::string& root) override { return static_cast<DriveType>(GetDriveTypeW(Widen(root).c_str())); }

    bool RootSpace(const std::string& root, DiskSpace& space) override {
        // Not GetDiskFreeSpaceA: its cluster counts stop at 2 GB on large volumes.
        ULARGE_INTEGER available{};
        ULARGE_INTEGER total{};
        ULARGE_INTEGER totalFree{};
        // No "insert a disk" box for an empty removable drive: the caller just reads 0.
        DWORD oldMode = 0;
        SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
        const BOOL ok = GetDiskFreeSpaceExW(Widen(root).c_str(), &available, &total, &totalFree);
        SetThreadErrorMode(oldMode, nullptr);
        if (!ok) {
            space = {};
            return false;
        }
        space = {available.QuadPart, total.QuadPart, totalFree.QuadPart};
        return true;
    }
};

}  // namespace

std::unique_ptr<Drives> CreateDrives() { return std::make_unique<Win32Drives>(); }

}  // namespace platform::win32

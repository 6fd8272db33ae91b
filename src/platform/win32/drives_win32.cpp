// Drive types, space, labels, network names and the current drive, through the wide calls.
#include <windows.h>
#include <winnetwk.h>

#include "lazy_library.h"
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

    std::uint32_t LogicalDrives() override { return GetLogicalDrives(); }

    std::string VolumeLabel(const std::string& root) override {
        wchar_t label[MAX_PATH + 1] = {};
        DWORD oldMode = 0;
        SetThreadErrorMode(SEM_FAILCRITICALERRORS, &oldMode);
        const BOOL ok = GetVolumeInformationW(Widen(root).c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                              nullptr, 0);
        SetThreadErrorMode(oldMode, nullptr);
        return ok ? Narrow(label) : std::string();
    }

    std::string RemoteName(const std::string& root) override {
        // The connection is asked by the device name alone ("z:").
        const std::wstring device = Widen(root.substr(0, 2));
        wchar_t name[MAX_PATH + 1] = {};
        DWORD length = MAX_PATH + 1;
        static const auto connection = LazyFunction<decltype(WNetGetConnectionW)>(L"mpr.dll", "WNetGetConnectionW");
        if (!connection) return std::string();
        return connection(device.c_str(), name, &length) == NO_ERROR ? Narrow(name) : std::string();
    }

    char CurrentDrive() override {
        wchar_t directory[MAX_PATH + 1] = {};
        const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, directory);
        if (length < 2 || length > MAX_PATH || directory[1] != L':') return 0;
        const wchar_t letter = directory[0] | 0x20;
        return letter >= L'a' && letter <= L'z' ? static_cast<char>(letter) : 0;
    }
};

}  // namespace

std::unique_ptr<Drives> CreateDrives() { return std::make_unique<Win32Drives>(); }

}  // namespace platform::win32

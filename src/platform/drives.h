#pragma once
// Drive roots: their type and their space, as the system reports them.
#include <cstdint>
#include <string>

namespace platform {

// GetDriveTypeW's codes.
enum class DriveType : std::uint32_t {
    Unknown = 0,    // DRIVE_UNKNOWN: the type cannot be determined
    NoRootDir = 1,  // DRIVE_NO_ROOT_DIR
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

struct DiskSpace {
    std::uint64_t freeBytesAvailable = 0;  // free to this user (quotas apply)
    std::uint64_t totalBytes = 0;
    std::uint64_t totalFreeBytes = 0;  // free on the volume
};

class Drives {
public:
    virtual ~Drives() = default;
    // GetDriveTypeW of a root such as "C:\" (UTF-8); codes above 6 pass through unchanged.
    virtual DriveType RootType(const std::string& root) = 0;
    // GetDiskFreeSpaceExW of a root: 64-bit byte counts, right for volumes of any size.
    // False (and zeros) when the system cannot report, e.g. a drive without a medium.
    virtual bool RootSpace(const std::string& root, DiskSpace& space) = 0;
};

}  // namespace platform

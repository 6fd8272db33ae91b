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

    // GetLogicalDrives: bit 0 for A:, bit 25 for Z:.
    virtual std::uint32_t LogicalDrives() = 0;
    // The volume label of a root such as "c:\" (UTF-8); empty when it has none or the drive
    // cannot be read (no medium).
    virtual std::string VolumeLabel(const std::string& root) = 0;
    // The network name a drive letter is connected to ("\\server\share", UTF-8); empty for a
    // local drive.
    virtual std::string RemoteName(const std::string& root) = 0;
    // The lower-case letter of the current directory's drive; 0 when it is on none (a UNC path).
    virtual char CurrentDrive() = 0;
};

}  // namespace platform

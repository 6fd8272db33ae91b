#pragma once
// The drive seam: drives are set up by letter.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace testing_support {

inline constexpr std::uint64_t kMegabyte = 1'000'000;

class FakeDrives : public platform::Drives {
public:
    struct Drive {
        platform::DriveType type = platform::DriveType::Fixed;
        std::uint64_t freeBytes = 0;  // free to the caller
        std::uint64_t totalBytes = 0;
        bool reports = true;  // false: the space query fails
        // Free on the volume; more than freeBytes when a quota holds the caller back.
        std::uint64_t volumeFreeBytes = 0;
        std::string label;
        std::string remoteName;
    };

    platform::DriveType RootType(const std::string& root) override {
        typeQueries.push_back(root);
        const Drive* drive = Find(root);
        return drive ? drive->type : platform::DriveType::NoRootDir;
    }
    bool RootSpace(const std::string& root, platform::DiskSpace& space) override {
        const Drive* drive = Find(root);
        if (!drive || !drive->reports) {
            space = {};
            return false;
        }
        space = {drive->freeBytes, drive->totalBytes, std::max(drive->freeBytes, drive->volumeFreeBytes)};
        return true;
    }

    std::uint32_t LogicalDrives() override {
        if (logicalDrivesFail) return 0;
        std::uint32_t mask = 0;
        for (const auto& [letter, drive] : drives) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            if (upper >= 'A' && upper <= 'Z') mask |= 1u << (upper - 'A');
        }
        return mask;
    }
    std::string VolumeLabel(const std::string& root) override {
        const Drive* drive = Find(root);
        return drive ? drive->label : std::string();
    }
    std::string RemoteName(const std::string& root) override {
        const Drive* drive = Find(root);
        return drive ? drive->remoteName : std::string();
    }
    char CurrentDrive() override { return currentDrive; }

    // A drive with free and total space in whole megabytes.
    Drive& Set(char letter, platform::DriveType type, std::uint64_t freeMb, std::uint64_t totalMb = 100'000) {
        Drive& drive = drives[letter];
        drive = {type, freeMb * kMegabyte, totalMb * kMegabyte, true, 0, {}, {}};
        return drive;
    }

    std::map<char, Drive> drives;
    bool logicalDrivesFail = false;  // GetLogicalDrives returns 0
    std::vector<std::string> typeQueries;
    char currentDrive = 'c';

private:
    const Drive* Find(const std::string& root) const {
        if (root.size() != 3 || root.substr(1) != ":\\") return nullptr;
        // Letters match without regard to case, as the system's do.
        for (const auto& [letter, drive] : drives)
            if (std::toupper(static_cast<unsigned char>(letter)) == std::toupper(static_cast<unsigned char>(root[0])))
                return &drive;
        return nullptr;
    }
};

}  // namespace testing_support

#pragma once
// The drive seam: drives are set up by letter.
#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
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
        std::lock_guard<std::mutex> lock(mutex_);
        typeQueries.push_back(root);
        const Drive* drive = Find(root);
        return drive ? drive->type : platform::DriveType::NoRootDir;
    }
    bool RootSpace(const std::string& root, platform::DiskSpace& space) override {
        std::unique_lock<std::mutex> lock(mutex_);
        ++spaceQueries;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(root.empty() ? 0 : root[0])));
        if (hanging_.count(letter)) {
            waitingFor_.insert(letter);
            released_.wait(lock, [&] { return !hanging_.count(letter); });
            waitingFor_.erase(waitingFor_.find(letter));
        }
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

    // A drive that stops answering: its space queries wait until it is released (from any
    // thread; the figures may be changed meanwhile through Locked).
    void Hang(char letter) {
        std::lock_guard<std::mutex> lock(mutex_);
        hanging_.insert(letter);
    }
    void Release(char letter) {
        std::lock_guard<std::mutex> lock(mutex_);
        hanging_.erase(letter);
        released_.notify_all();
    }
    void ReleaseAll() {
        std::lock_guard<std::mutex> lock(mutex_);
        hanging_.clear();
        released_.notify_all();
    }
    // Queries held now; a released one counts no more, even before its thread wakes.
    int Waiting() {
        std::lock_guard<std::mutex> lock(mutex_);
        int held = 0;
        for (const char letter : waitingFor_) held += static_cast<int>(hanging_.count(letter));
        return held;
    }
    template <typename F>
    void Locked(F change) {
        std::lock_guard<std::mutex> lock(mutex_);
        change();
    }

    std::map<char, Drive> drives;
    int spaceQueries = 0;
    bool logicalDrivesFail = false;  // GetLogicalDrives returns 0
    std::vector<std::string> typeQueries;
    char currentDrive = 'c';

private:
    std::mutex mutex_;
    std::condition_variable released_;
    std::set<char> hanging_;
    std::multiset<char> waitingFor_;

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

#include "disk_monitor.h"

#include <array>

#include "base/utf8.h"

namespace monitors {

namespace {

constexpr char kFirstLetter = 'A';
constexpr char kLastLetter = 'U';
// Lines made at start show only this many characters; the check's lines are whole.
constexpr std::size_t kStartLineLength = 10;

constexpr std::array<IntervalItem, 10> kDiskIntervals = {{
    {"N21", "3 сек", 3000},
    {"N51", "5 сек", 5000},
    {"N101", "10 сек", 10000},
    {"N201", "20 сек", 20000},
    {"N301", "30 сек", 30000},
    {"N14", "1 минута", 60000},
    {"N22", "2 минуты", 120000},
    {"N52", "5 минут", 300000},
    {"N102", "30 минут", 1800000},
    {"N15", "1 час", 3600000},
}};

constexpr MonitorMenuNames kDiskMenuNames{"pmEnb", "pmDis", "N12", "DiskEn", "TimeDisk"};

bool IsWatchedType(platform::DriveType type) {
    return type == platform::DriveType::Fixed || type == platform::DriveType::Remote;
}

}  // namespace

std::string DriveRoot(char letter) { return std::string(1, letter) + ":\\"; }

std::string DriveTypeName(platform::Drives& drives, char letter) {
    switch (drives.RootType(DriveRoot(letter))) {
        case platform::DriveType::Unknown: return "?";
        case platform::DriveType::NoRootDir: return "Path does not exists";
        case platform::DriveType::Removable: return "Removable";
        case platform::DriveType::Fixed: return "Fixed";
        case platform::DriveType::Remote: return "Remote";
        case platform::DriveType::CdRom: return "CD-ROM";
        case platform::DriveType::RamDisk: return "RAMDISK";
    }
    return "Unknown";
}

std::uint64_t FreeMegabytes(platform::Drives& drives, char letter) {
    platform::DiskSpace space;
    if (!drives.RootSpace(DriveRoot(letter), space)) return 0;
    // What this user may fill, not the volume's free bytes: under a quota those overstate it.
    return space.freeBytesAvailable / kDriveMegabyte;
}

std::uint64_t TotalMegabytes(platform::Drives& drives, char letter) {
    platform::DiskSpace space;
    if (!drives.RootSpace(DriveRoot(letter), space)) return 0;
    return space.totalBytes / kDriveMegabyte;
}

std::string DriveLine(char letter, std::uint64_t freeMegabytes) {
    return std::string(1, letter) + " : " + std::to_string(freeMegabytes) + " Мб";
}

DiskMonitor::DiskMonitor(ui::Application& app, ui::ListBox& list, ui::PopupMenu& menu, ui::Timer& timer,
                         platform::Drives& drives, platform::Shell& shell, SettingsSource settings)
    : app_(app),
      list_(list),
      timer_(timer),
      drives_(drives),
      shell_(shell),
      settings_(settings),
      menu_(menu, timer, settings, kDiskMenuNames, kDiskIntervals),
      designedInterval_(timer.Interval()) {
    list_.OnDblClick = [this] { OpenSelectedDrive(); };
    list_.OnKeyDown = [this](std::uint16_t& key, ui::ShiftState shift) { SrcListKeyDown(key, shift); };
}

bool DiskMonitor::Present(char letter) { return IsWatchedType(drives_.RootType(DriveRoot(letter))); }

void DiskMonitor::FillDriveList() {
    list_.Clear();
    watchedDrives_.clear();
    diskThresholds_.clear();
    // The system names its drives in one call; asking an absent letter's type costs a round trip
    // like a present one's (most of this step, under Wine) and can only answer "no root". Should
    // that call fail, every letter is asked.
    const std::uint32_t present = drives_.LogicalDrives();
    for (char letter = kFirstLetter; letter <= kLastLetter; ++letter) {
        if (present != 0 && !((present >> (letter - 'A')) & 1u)) continue;
        const std::string type = DriveTypeName(drives_, letter);
        if (type == "Fixed" || type == "Remote") watchedDrives_ += letter;
    }
    // Every watched drive has its slot before any is read: a threshold that cannot be read ends
    // this step in the error box, and the check switched on later must find 0 (no alarm) there.
    diskThresholds_.assign(watchedDrives_.size(), 0);
    shared::SettingsStore* store = settings_ ? settings_() : nullptr;
    for (std::size_t n = 0; n < watchedDrives_.size(); ++n) {
        const char letter = watchedDrives_[n];
        list_.Add(std::string(base::LeadingCharacters(DriveLine(letter, FreeMegabytes(drives_, letter)), kStartLineLength)));
        if (store) diskThresholds_[n] = store->ReadNumber(std::string(1, letter), 0);
    }
}

void DiskMonitor::ArmDiskMonitor() {
    shared::SettingsStore* store = settings_ ? settings_() : nullptr;
    const std::int32_t timeDisk = store ? store->ReadNumber("TimeDisk", 0) : 0;
    // An interval of 0 (never chosen) or below would make the system fire as fast as it can:
    // such a timer keeps the interval it was designed with.
    timer_.SetEnabled(false);
    timer_.SetInterval(timeDisk > 0 ? static_cast<unsigned>(timeDisk) : designedInterval_);
    timer_.SetEnabled(true);
    menu_.Apply(store ? store->ReadNumber("DiskEn", 0) : 0, timeDisk);
}

void DiskMonitor::DiskTimer() {
    list_.Clear();
    for (char letter : watchedDrives_)
        if (Present(letter)) list_.Add(DriveLine(letter, FreeMegabytes(drives_, letter)));
    if (diskAlarmShown_) return;
    // The flag is set before each box: ticks inside the box's loop refresh the list but raise
    // nothing, and this pass goes on with the next drive once the box is closed.
    for (std::size_t n = 0; n < watchedDrives_.size(); ++n) {
        const char letter = watchedDrives_[n];
        if (!Present(letter)) continue;
        if (static_cast<std::int64_t>(FreeMegabytes(drives_, letter)) < diskThresholds_[n]) {
            diskAlarmShown_ = true;
            app_.ShowMessage(std::string("Недостаточно места на диске ") + letter);
        }
    }
}

void DiskMonitor::OpenSelectedDrive() {
    std::string listed;
    for (char letter : watchedDrives_)
        if (Present(letter)) listed += letter;
    if (listed.empty()) return;
    const int selected = list_.ItemIndex() < 0 ? 0 : list_.ItemIndex();
    if (selected >= static_cast<int>(listed.size())) return;
    shell_.Open("explorer.exe", DriveRoot(listed[static_cast<std::size_t>(selected)]));
}

void DiskMonitor::SrcListKeyDown(std::uint16_t& key, ui::ShiftState) {
    if (key == ui::keys::Return) OpenSelectedDrive();
}

}  // namespace monitors

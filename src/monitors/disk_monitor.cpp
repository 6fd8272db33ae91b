#include "disk_monitor.h"

#include <array>
#include <memory>
#include <optional>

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

// A line whose figure is below its drive's threshold.
constexpr ui::Color kLowLineColor = ui::colors::Warning;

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
                         platform::Drives& drives, platform::Worker& worker, platform::Shell& shell,
                         SettingsSource settings)
    : app_(app),
      list_(list),
      timer_(timer),
      drives_(drives),
      worker_(worker),
      shell_(shell),
      settings_(settings),
      menu_(menu, timer, settings, kDiskMenuNames, kDiskIntervals),
      designedInterval_(timer.Interval()),
      limit_(app, "DiskAnswerLimit", kDriveAnswerLimitMs, false) {
    list_.OnDblClick = [this] { OpenSelectedDrive(); };
    list_.OnKeyDown = [this](std::uint16_t& key, ui::ShiftState shift) { SrcListKeyDown(key, shift); };
    limit_.OnTimer = [this] { LimitPassed(); };
}

DiskMonitor::DriveState* DiskMonitor::Find(char letter) {
    for (DriveState& drive : scanned_)
        if (drive.letter == letter) return &drive;
    return nullptr;
}

void DiskMonitor::FillDriveList() {
    list_.Clear();
    listed_.clear();
    watchedDrives_.clear();
    diskThresholds_.clear();
    scanned_.clear();
    // The system names its drives in one call that touches no drive; asking an absent letter's
    // type costs a round trip like a present one's and can only answer "no root". Should that
    // call fail, every letter is asked.
    const std::uint32_t present = drives_.LogicalDrives();
    for (char letter = kFirstLetter; letter <= kLastLetter; ++letter) {
        if (present != 0 && !((present >> (letter - 'A')) & 1u)) continue;
        scanned_.push_back({.letter = letter, .guard = std::make_unique<AlarmGuard>(app_)});
    }
    OpenPass(true);
    // The thresholds are read now, in letter order, for every drive the system lists: which of
    // them are watched is known only when they answer. A threshold that cannot be read ends this
    // step in the error box; the drives after it keep 0 (no alarm).
    shared::SettingsStore* store = settings_ ? settings_() : nullptr;
    if (!store) return;
    for (DriveState& drive : scanned_) {
        drive.threshold = store->ReadNumber(std::string(1, drive.letter), 0);
        ListWatched();
    }
    ShowLines();  // lines that answered at once take their colours
}

void DiskMonitor::ListWatched() {
    watchedDrives_.clear();
    diskThresholds_.clear();
    for (const DriveState& each : scanned_) {
        if (!each.watched) continue;
        watchedDrives_ += each.letter;
        diskThresholds_.push_back(each.threshold);
    }
}

void DiskMonitor::OpenPass(bool startUp) {
    // A pass still open when the next begins (an interval below the limit) ends as it stands.
    if (passOpen_) LimitPassed();
    passOpen_ = true;
    startUpPass_ = startUp;
    for (DriveState& drive : scanned_) drive.fresh = false;
    asking_ = true;
    for (DriveState& drive : scanned_) {
        if (!startUp && !drive.watched) continue;
        if (drive.asking) continue;  // still out from an earlier pass, and counted as late
        Ask(drive);
    }
    asking_ = false;
    limit_.SetEnabled(false);
    limit_.SetEnabled(true);
    CompleteWhenAnswered();
}

void DiskMonitor::Ask(DriveState& drive) {
    drive.asking = true;
    const char letter = drive.letter;
    auto type = std::make_shared<platform::DriveType>(platform::DriveType::Unknown);
    worker_.Post([&drives = drives_, letter, type] { *type = drives.RootType(DriveRoot(letter)); },
                 token_.Guard([this, letter, type] { app_.Dispatch([&] { TypeAnswered(letter, *type); }); }));
}

void DiskMonitor::TypeAnswered(char letter, platform::DriveType type) {
    DriveState* drive = Find(letter);
    if (!drive) return;
    const bool first = !drive->typeKnown;
    drive->typeKnown = true;
    drive->type = type;
    if (first && IsWatchedType(type)) Join(*drive);
    if (!drive->watched || !IsWatchedType(type)) {
        // Not a drive of the list now: no line this pass, and no figure to wait for.
        drive->asking = false;
        drive->late = false;
        drive->fresh = passOpen_;
        if (passOpen_) CompleteWhenAnswered(); else ShowLines();
        return;
    }
    struct Space {
        bool read = false;
        std::uint64_t freeMb = 0;
    };
    auto space = std::make_shared<Space>();
    worker_.Post(
        [&drives = drives_, letter, space] {
            platform::DiskSpace figures;
            space->read = drives.RootSpace(DriveRoot(letter), figures);
            // What this user may fill, not the volume's free bytes: under a quota those overstate it.
            space->freeMb = figures.freeBytesAvailable / kDriveMegabyte;
        },
        token_.Guard([this, letter, space] {
            app_.Dispatch([&] { SpaceAnswered(letter, space->read, space->freeMb); });
        }));
}

void DiskMonitor::Join(DriveState& drive) {
    drive.watched = true;
    ListWatched();
}

void DiskMonitor::SpaceAnswered(char letter, bool read, std::uint64_t freeMb) {
    DriveState* drive = Find(letter);
    if (!drive) return;
    drive->asking = false;
    drive->late = false;
    drive->unreadable = !read;
    if (read) {
        drive->everRead = true;
        drive->freeMb = freeMb;
    }
    drive->fresh = passOpen_;
    // An answer after its pass has ended shows at once; its alarm waits for a pass it answers in.
    if (passOpen_) CompleteWhenAnswered(); else ShowLines();
}

void DiskMonitor::CompleteWhenAnswered() {
    if (!passOpen_ || asking_) return;
    for (const DriveState& drive : scanned_)
        if (drive.asking && !drive.late) return;
    CompletePass();
}

void DiskMonitor::LimitPassed() {
    limit_.SetEnabled(false);
    if (!passOpen_) return;
    for (DriveState& drive : scanned_)
        if (drive.asking) drive.late = true;
    CompletePass();
}

void DiskMonitor::CompletePass() {
    passOpen_ = false;
    limit_.SetEnabled(false);
    const bool startUp = startUpPass_;
    if (!startUp) checkedOnce_ = true;
    list_.Clear();  // a pass loses the selection
    ShowLines();
    if (startUp) return;
    // Only a figure read in this pass can alarm or bring a notification back: a drive that did
    // not answer, or answered without a figure, changes nothing.
    std::string low;
    for (std::size_t n = 0; n < watchedDrives_.size(); ++n) {
        DriveState* drive = Find(watchedDrives_[n]);
        const std::int64_t threshold = diskThresholds_[n];
        if (!drive || !drive->fresh || drive->late || drive->unreadable || !IsWatchedType(drive->type) ||
            threshold <= 0)
            continue;
        const auto freeMb = static_cast<std::int64_t>(drive->freeMb);
        const auto margin = static_cast<std::int64_t>(AlarmMargin(static_cast<std::uint64_t>(threshold), 1));
        if (freeMb >= threshold + margin) drive->guard->Rearm();
        if (freeMb < threshold) low += drive->letter;
    }
    if (notify_) {
        for (const char letter : low) {
            AlarmGuard& guard = *Find(letter)->guard;
            if (!guard.MayAlarm(true)) continue;
            guard.Sounded();
            if (notifier_) notifier_(std::string("Недостаточно места на диске ") + letter);
        }
        return;
    }
    if (diskAlarmShown_) return;
    // The flag is set before each box: ticks inside the box's loop refresh the list but raise
    // nothing, and this pass goes on with the next drive once the box is closed.
    for (const char letter : low) {
        diskAlarmShown_ = true;
        Find(letter)->guard->Sounded();
        app_.ShowMessage(std::string("Недостаточно места на диске ") + letter);
    }
}

void DiskMonitor::ClearDiskAlarm() {
    diskAlarmShown_ = false;
    for (DriveState& drive : scanned_) drive.guard->Rearm();
}

void DiskMonitor::ShowLines() {
    const int selected = list_.ItemIndex();
    std::vector<std::string> lines;
    std::vector<std::optional<ui::Color>> colors;
    listed_.clear();
    for (const DriveState& drive : scanned_) {
        if (!drive.watched || !IsWatchedType(drive.type)) continue;
        const bool late = drive.late || (drive.asking && !passOpen_);
        std::string line;
        if (drive.unreadable && !late) {
            line = std::string(1, drive.letter) + kUnreadableLine;
        } else if (drive.everRead) {
            line = DriveLine(drive.letter, drive.freeMb);
            // Lines made at start show only this many characters; the check's lines are whole.
            if (!checkedOnce_) line = std::string(base::LeadingCharacters(line, kStartLineLength));
            if (late) line += kNoAnswerMark;
        } else if (late) {
            line = std::string(1, drive.letter) + kNoAnswerLine;
        } else {
            continue;  // its first answer is still within the limit
        }
        lines.push_back(std::move(line));
        listed_ += drive.letter;
        // A figure below its threshold shows so for as long as it is the line's figure.
        const bool below = drive.everRead && !(drive.unreadable && !late) && drive.threshold > 0 &&
                           static_cast<std::int64_t>(drive.freeMb) < drive.threshold;
        colors.push_back(below ? std::optional(kLowLineColor) : std::nullopt);
    }
    bool same = lines == list_.Items();
    for (std::size_t n = 0; same && n < colors.size(); ++n) same = colors[n] == list_.ItemColor(static_cast<int>(n));
    if (same) return;
    list_.BeginUpdate();
    list_.Clear();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        list_.Add(std::move(lines[n]));
        list_.SetItemColor(static_cast<int>(n), colors[n]);
    }
    list_.EndUpdate();
    if (selected >= 0 && selected < static_cast<int>(lines.size())) list_.SetItemIndex(selected);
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

void DiskMonitor::DiskTimer() { OpenPass(false); }

void DiskMonitor::OpenSelectedDrive() {
    // The letters of the lines as they stand: opening asks no drive.
    if (listed_.empty()) return;
    const int selected = list_.ItemIndex() < 0 ? 0 : list_.ItemIndex();
    if (selected >= static_cast<int>(listed_.size())) return;
    shell_.Open("explorer.exe", DriveRoot(listed_[static_cast<std::size_t>(selected)]));
}

void DiskMonitor::SrcListKeyDown(std::uint16_t& key, ui::ShiftState) {
    if (key == ui::keys::Return) OpenSelectedDrive();
}

}  // namespace monitors

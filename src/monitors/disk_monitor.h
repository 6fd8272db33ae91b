#pragma once
// The drive list of the main window and its disk-space alarm: the watched drives (fixed and
// network drives among A to U), their lines with the free megabytes, the per-drive thresholds,
// the repeating check, opening a drive's root, and the context menu of the list.
#include <cstdint>
#include <string>
#include <vector>

#include "monitor_menu.h"
#include "platform/drives.h"
#include "platform/shell.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "ui/timer.h"

namespace monitors {

// A megabyte of the drive figures: 1,000,000 bytes.
inline constexpr std::uint64_t kDriveMegabyte = 1'000'000;

// "C:\" for 'C'.
std::string DriveRoot(char letter);
// The name of the type the system reports for the drive's root ("Fixed", "Remote", …).
std::string DriveTypeName(platform::Drives& drives, char letter);
// Free and total space of the drive's root in whole megabytes; 0 when it cannot report.
std::uint64_t FreeMegabytes(platform::Drives& drives, char letter);
std::uint64_t TotalMegabytes(platform::Drives& drives, char letter);
// "C : 1234 Мб".
std::string DriveLine(char letter, std::uint64_t freeMegabytes);

class DiskMonitor {
public:
    DiskMonitor(ui::Application& app, ui::ListBox& list, ui::PopupMenu& menu, ui::Timer& timer,
                platform::Drives& drives, platform::Shell& shell, SettingsSource settings);

    // Creation steps of the main window.
    void FillDriveList();
    void ArmDiskMonitor();
    // The event of the disk timer.
    void DiskTimer();
    // Opens the selected drive's root (the first listed drive when none is selected).
    void OpenSelectedDrive();

    // The alarm is shown once until the monitor settings window clears it.
    bool DiskAlarmShown() const { return diskAlarmShown_; }
    void ClearDiskAlarm() { diskAlarmShown_ = false; }

    const std::string& WatchedDrives() const { return watchedDrives_; }
    // One per watched drive, in megabytes, held in full; 0 or less never alarms.
    const std::vector<std::int32_t>& DiskThresholds() const { return diskThresholds_; }

    void pmEnbClick() { menu_.OnClick(); }
    void pmDisClick() { menu_.OffClick(); }
    MonitorMenu& Menu() { return menu_; }

private:
    bool Present(char letter);
    void SrcListKeyDown(std::uint16_t& key, ui::ShiftState shift);

    ui::Application& app_;
    ui::ListBox& list_;
    ui::Timer& timer_;
    platform::Drives& drives_;
    platform::Shell& shell_;
    SettingsSource settings_;
    MonitorMenu menu_;
    unsigned designedInterval_;
    std::string watchedDrives_;
    std::vector<std::int32_t> diskThresholds_;
    bool diskAlarmShown_ = false;
};

}  // namespace monitors

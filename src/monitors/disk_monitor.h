#pragma once
// The drive list of the main window and its disk-space alarm: the watched drives (fixed and
// network drives among A to U), their lines with the free megabytes, the per-drive thresholds,
// the repeating check, opening a drive's root, and the context menu of the list.
// The drives are asked on the worker: a drive that takes longer than kDriveAnswerLimitMs
// counts as not answering, keeps its last figure with a mark and raises no alarm.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alarm_guard.h"
#include "monitor_menu.h"
#include "platform/drives.h"
#include "platform/shell.h"
#include "platform/worker.h"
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

// How long a drive may take to answer before it counts as not answering.
inline constexpr unsigned kDriveAnswerLimitMs = 2000;
// Marks of a line whose figure is not the drive's answer of this pass.
inline constexpr const char* kNoAnswerMark = ", нет ответа";
inline constexpr const char* kNoAnswerLine = " : нет ответа";
inline constexpr const char* kUnreadableLine = " : нет данных";

class DiskMonitor {
public:
    DiskMonitor(ui::Application& app, ui::ListBox& list, ui::PopupMenu& menu, ui::Timer& timer,
                platform::Drives& drives, platform::Worker& worker, platform::Shell& shell, SettingsSource settings);

    // Creation steps of the main window. The lines come when the drives have answered (or at
    // the limit); nothing here waits for a drive.
    void FillDriveList();
    void ArmDiskMonitor();
    // The event of the disk timer: one question per watched drive; the lines and the alarms
    // follow when every drive has answered or the limit has passed.
    void DiskTimer();
    // Opens the selected drive's root (the first listed drive when none is selected).
    void OpenSelectedDrive();

    // The alarm box is shown once until the monitor settings window clears it; the settings
    // window also brings back the notifications of the drives (after their pause).
    bool DiskAlarmShown() const { return diskAlarmShown_; }
    void ClearDiskAlarm();
    // Alarms as notifications, told through the notifier, instead of message boxes.
    void SetAlarmsAsNotifications(bool notify) { notify_ = notify; }
    void SetNotifier(std::function<void(const std::string& text)> notifier) { notifier_ = std::move(notifier); }

    const std::string& WatchedDrives() const { return watchedDrives_; }
    // One per watched drive, in megabytes, held in full; 0 or less never alarms.
    const std::vector<std::int32_t>& DiskThresholds() const { return diskThresholds_; }

    void pmEnbClick() { menu_.OnClick(); }
    void pmDisClick() { menu_.OffClick(); }
    MonitorMenu& Menu() { return menu_; }

private:
    // What is known of one scanned drive, from its answers.
    struct DriveState {
        char letter = 0;
        bool typeKnown = false;
        platform::DriveType type = platform::DriveType::Unknown;
        bool watched = false;
        std::int32_t threshold = 0;
        bool asking = false;    // a question is out: no second one until it is answered
        bool late = false;      // out past the limit: the drive is not answering
        bool everRead = false;  // a figure was read once
        bool unreadable = false;  // the last answer had no figure
        bool fresh = false;     // answered while the current pass was open
        std::uint64_t freeMb = 0;
        std::unique_ptr<AlarmGuard> guard;
    };

    DriveState* Find(char letter);
    void Ask(DriveState& drive);
    void TypeAnswered(char letter, platform::DriveType type);
    void SpaceAnswered(char letter, bool read, std::uint64_t freeMb);
    void Join(DriveState& drive);
    void ListWatched();
    void OpenPass(bool startUp);
    void CompleteWhenAnswered();
    void LimitPassed();
    void CompletePass();
    void ShowLines();
    void SrcListKeyDown(std::uint16_t& key, ui::ShiftState shift);

    ui::Application& app_;
    ui::ListBox& list_;
    ui::Timer& timer_;
    platform::Drives& drives_;
    platform::Worker& worker_;
    platform::Shell& shell_;
    SettingsSource settings_;
    MonitorMenu menu_;
    unsigned designedInterval_;
    std::string watchedDrives_;
    std::vector<std::int32_t> diskThresholds_;
    bool diskAlarmShown_ = false;
    std::vector<DriveState> scanned_;
    std::string listed_;  // the letters of the list's lines
    ui::Timer limit_;
    bool passOpen_ = false;
    bool startUpPass_ = false;
    bool asking_ = false;      // the pass is still handing out its questions
    bool checkedOnce_ = false;  // a pass of the check has shown its lines
    bool notify_ = false;
    std::function<void(const std::string& text)> notifier_;
    platform::AnswerToken token_;
};

}  // namespace monitors

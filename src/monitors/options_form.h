#pragma once
// The monitor settings window "Настройки": the memory thresholds (saved at OK), the per-drive
// low-space thresholds (saved at every change) and the start-with-Windows entry.
#include <cstdint>
#include <functional>

#include "auto_run_entry.h"
#include "monitor_menu.h"
#include "platform/drives.h"
#include "platform/memory_status.h"
#include "platform/registry.h"
#include "ui/application.h"
#include "ui/bevel.h"
#include "ui/check_box.h"
#include "ui/controls.h"
#include "ui/drive_combo_box.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/page_control.h"
#include "ui/track_bar.h"

namespace monitors {

// What the window needs of the system and of the main window.
struct OptionsContext {
    platform::Registry& registry;
    platform::MemoryInfo& memory;
    platform::Drives& drives;
    // The chosen drive's size is asked on it: the window never waits for a drive.
    platform::Worker& worker;
    // The running program's full path: the start-with-Windows entry starts exactly it.
    std::string programPath;
    SettingsSource settings;
    // OK re-arms the disk alarm of the main window.
    std::function<void()> clearDiskAlarm;
    // The alarms' choice, told to the main window as the user makes it.
    std::function<void(bool notify)> setAlarmsAsNotifications;
};

class TfmOptions : public ui::Form {
public:
    TfmOptions(ui::Application& app, ui::Form* owner, OptionsContext context);

    ui::PageControl PageControl1;
    ui::TabSheet TabSheet2;
    ui::GroupBox GroupBox3;
    ui::TrackBar trMem;
    ui::Label lbMinPhys;
    ui::Label lbMaxPhys;
    ui::Edit Edit2;
    ui::Label Label4;
    ui::Bevel Bevel1;
    ui::TrackBar trVirt;
    ui::Label lbMinVirt;
    ui::Label lbMaxVirt;
    ui::Edit Edit3;
    ui::Label Label5;
    ui::TabSheet TabSheet3;
    ui::GroupBox GroupBox2;
    ui::Label Label6;
    ui::DriveComboBox DCB;
    ui::TrackBar trMg;
    ui::Label lbMinMg;
    ui::Label lbMaxMg;
    ui::Edit Edit1;
    ui::Label Label1;
    ui::CheckBox CheckBox1;
    ui::CheckBox CheckBox2;
    ui::Button CorelButton1;
    AutoRunEntry AutoRun;

    void trMemChange();
    void Edit2Change();
    void trVirtChange();
    void Edit3Change();
    void DCBChange();
    void trMgChange();
    void Edit1Change();
    void CorelButton1Click();
    void CheckBox2Click();

protected:
    // An error (a value of the wrong type) is shown and the window is still made, so the user
    // can put a right value in its place.
    void FormCreate() override;

private:
    void NameAutoRun();
    // The edit's text as a number; an empty text becomes "0" first.
    static std::int32_t EditValue(ui::Edit& edit);
    // A slider's position written under the chosen drive's letter.
    void StoreDriveThreshold();
    shared::SettingsStore* Settings() const;

    OptionsContext context_;
    void DriveSizeAnswered(char drive, bool known, std::uint64_t totalBytes);

    // The chosen drive reported its size: only then is a threshold written for it.
    bool driveSizeKnown_ = false;
    // The drives whose size is being asked: one question each at a time.
    std::string sizeAsked_;
    // Edit1's text before the latest choice of a drive.
    std::string textBeforeChoice_;
    std::int32_t storedThreshold_ = 0;
    platform::AnswerToken token_;
};

}  // namespace monitors

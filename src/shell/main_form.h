#pragma once
// The main window: drive list, memory gauges, clock and the twelve launch slots, with the
// main menu, the launch group's pop-up menu, the tray icon and the timers.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "about_form.h"
#include "just_one_ask.h"
#include "launcher/app_exec.h"
#include "launcher/btn_opt_form.h"
#include "monitors/disk_monitor.h"
#include "monitors/memory_monitor.h"
#include "monitors/my_gauges.h"
#include "monitors/options_form.h"
#include "platform/system.h"
#include "scheduler/shed_form.h"
#include "scheduler/task_scheduler.h"
#include "shared/settings_file.h"
#include "shared/settings_store.h"
#include "settings_transfer.h"
#include "ui/application.h"
#include "ui/clock_label.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lazy_form.h"
#include "ui/menu.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"

namespace shell {

// The setup and the uninstaller send this to the main window (wParam the same number) of the
// copy they replace, found by its program file, to have it end at once: nothing is asked, and
// unapplied hotkey edits are kept as a draft that the next start offers back.
inline constexpr unsigned MsgCloseForSetup = 3027;

// A file of this name beside the program makes it a portable copy: the settings, the task file
// and the hotkey definitions all stay in the program's folder, and nothing goes to the registry
// or the user's profile.
inline constexpr const char* kPortableMarker = "Dalvoren.portable";

// Where this copy keeps its three stores.
struct StorePlaces {
    bool portable = false;
    std::string folder;        // the program's folder
    std::string settingsFile;  // a portable copy's settings; empty for the registry key
    std::string taskFile;
    std::string definitionsFile;
};
// Looks for the marker; an installed copy's task file is made ready as PrepareTaskFile does.
StorePlaces LocateStores(platform::System& system);

// The menu commands' texts.
inline constexpr const char* kExportCaption = "Экспорт настроек...";
inline constexpr const char* kImportCaption = "Импорт настроек...";
inline constexpr const char* kTransferFilter = "Настройки Dalvoren (*.dvs)|*.dvs|Все файлы (*.*)|*.*";
inline constexpr const char* kExportDone = "Настройки, задачи и горячие клавиши записаны в файл";
inline constexpr const char* kExportFailed = "Настройки не записаны в файл";
inline constexpr const char* kImportRefused = "Этот файл не является файлом настроек Dalvoren или повреждён:";
inline constexpr const char* kNothingChanged = "Ничего не изменено.";
inline constexpr const char* kImportQuestion =
    "Настройки, задачи и горячие клавиши будут заменены сохранёнными в файле";
inline constexpr const char* kImportQuestionTail = "Продолжить?";
inline constexpr const char* kImportFailed = "Настройки не загружены: не удалось записать";
inline constexpr const char* kImportDone = "Настройки, задачи и горячие клавиши загружены из файла";
inline constexpr const char* kImportRestart =
    "Включение, интервалы и пороги наблюдения за дисками и памятью вступят в силу при следующем запуске программы.";
inline constexpr const char* kFolderNotWritable = "Папка программы недоступна для записи:";
inline constexpr const char* kFolderNotWritableTail =
    "Настройки этой копии действуют до её закрытия; задачи и горячие клавиши не будут записаны.";

class TForm1 : public ui::Form {
public:
    // Builds the components; the single-instance check runs here, before any creation step.
    // The main window takes the whole system: it builds the context of each window it opens.
    TForm1(ui::Application& app, platform::System& system);
    ~TForm1() override;

    // How many of the creation steps completed.
    std::size_t CreationStepsDone() const { return creationStepsDone_; }

    void ShowMainWindow();
    void HideToTray();
    void RefreshSlots();
    // A click on launch slot N (1 … 12).
    void StartSlot(int slot);
    void FillDriveList();
    void ArmDiskMonitor();
    void ArmMemoryMonitor();
    void LoadTaskTable();

    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    // The hotkey editor, created after the main window; "Горячие клавиши" shows it.
    void SetHotkeyEditor(ui::Form* editor) { hotkeyEditor_ = editor; }
    // After an import: the hotkey editor reads the definitions file again and registers them.
    void SetReloadHotkeys(std::function<void()> reload) { reloadHotkeys_ = std::move(reload); }
    const StorePlaces& Places() const { return places_; }
    // "Экспорт настроек..." and "Импорт настроек...".
    void ExportClick();
    void ImportClick();
    shared::SettingsStore* Settings() const { return settings_.get(); }
    const std::string& TodayName() const { return todayName_; }
    // The windows it opens, once made: "О программе", "Настройка", "Создание элемента" and
    // "Планирование задач" make theirs on first use.
    TfmAbout* About() const { return fmAbout_.IfMade(); }
    monitors::TfmOptions* Options() const { return fmOptions_.IfMade(); }
    launcher::TfmBtnOpt* SlotEditor() const { return fmBtnOpt_.IfMade(); }
    scheduler::TfmShed* Shed() const { return fmShed_.IfMade(); }
    platform::System& System() { return system_; }
    // OK of the monitor settings window re-arms the disk alarm.
    void ClearDiskAlarm() { disks_.ClearDiskAlarm(); }
    // The alarms' choice of the settings window: notifications beside the tray icon, or boxes.
    void SetAlarmsAsNotifications(bool notify);
    monitors::DiskMonitor& Disks() { return disks_; }
    monitors::MemoryMonitor& MemoryGauges() { return memoryGauges_; }

    // Components, by their designer names.
    ui::GroupBox GroupBox2;
    ui::ListBox SrcList;
    ui::PopupMenu PopupMenu2;
    ui::GroupBox GroupBox3;
    ui::Label Label1;
    ui::Label Label2;
    monitors::TMyGauges gaPhys;
    monitors::TMyGauges gaVirt;
    ui::PopupMenu PopupMenu3;
    ui::ClockLabel ProClockLabel1;
    ui::GroupBox GroupBox1;
    std::array<std::unique_ptr<ui::Image>, launcher::kLaunchSlotCount> ProSpeedButton;  // ProSpeedButton1 … 12
    ui::TrayIcon TrayIcon;
    ui::TimerList TimerList;
    ui::Timer& Disk;
    ui::Timer& Shedule;
    ui::Timer& Memory;
    ui::MainMenu MainMenu1;
    ui::PopupMenu PopupMenu1;
    ui::PopupMenu TrayMenu;  // the tray icon's right-click menu
    TJustOneAsk JustOneAsk1;
    launcher::TAppExec AppExec1;

protected:
    // The creation steps, in their order; the first error skips the rest.
    void FormCreate() override;

private:
    void DeclareWindows();
    void BuildMenus();
    void BuildTrayMenu();
    void FormCloseQuery(bool& canClose);
    void FormKeyDown(std::uint16_t& key, ui::ShiftState shift);
    void DiskTimer();
    void MemoryTimer();
    void SheduleTimer();
    void N2Click();
    void N3Click();
    void N7Click();
    void N1Click();
    void N8Click();

    Stores TransferStores();
    platform::Registry& SettingsRegistry();

    platform::System& system_;
    StorePlaces places_;
    std::string taskFileName_;  // before the scheduler, which reads it
    std::unique_ptr<shared::SettingsFile> settingsFile_;  // a portable copy's settings key
    std::function<void()> reloadHotkeys_;
    std::unique_ptr<shared::SettingsStore> settings_;
    std::string todayName_;
    ui::Form* hotkeyEditor_ = nullptr;
    std::size_t creationStepsDone_ = 0;
    bool trayIconShown_ = false;  // added at the first show
    ui::LazyForm<TfmAbout> fmAbout_;
    ui::LazyForm<monitors::TfmOptions> fmOptions_;
    ui::LazyForm<launcher::TfmBtnOpt> fmBtnOpt_;
    ui::LazyForm<scheduler::TfmShed> fmShed_;
    monitors::DiskMonitor disks_;
    monitors::MemoryMonitor memoryGauges_;
    scheduler::TaskScheduler scheduler_;
};

}  // namespace shell

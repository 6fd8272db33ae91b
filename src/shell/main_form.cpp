#include "main_form.h"

#include <vector>

#include "creation_steps.h"
#include "hotkeys/definitions_file.h"
#include "launcher/launch_slots.h"

namespace shell {

namespace {

// Each group is 168 wide and starts at 4, which leaves a margin of 4 on the right as well: 4 + 168
// + 4 = 176.
constexpr int kClientWidth = 176;
constexpr int kSlotSize = 32;
constexpr int kSlotPitch = 40;

ui::Font BoldFont() {
    ui::Font font;
    font.bold = true;
    return font;
}

}  // namespace

TForm1::TForm1(ui::Application& app, platform::System& system)
    : ui::Form(app, "TForm1"),
      GroupBox2(this, "GroupBox2"),
      SrcList(&GroupBox2, "SrcList"),
      PopupMenu2(app, "PopupMenu2"),
      GroupBox3(this, "GroupBox3"),
      Label1(&GroupBox3, "Label1"),
      Label2(&GroupBox3, "Label2"),
      gaPhys(&GroupBox3, "gaPhys"),
      gaVirt(&GroupBox3, "gaVirt"),
      PopupMenu3(app, "PopupMenu3"),
      ProClockLabel1(this, "ProClockLabel1", app, system.clock),
      GroupBox1(this, "GroupBox1"),
      TrayIcon(app),
      TimerList(app),
      Disk(TimerList.Add("Disk", 10000, false)),
      Shedule(TimerList.Add("Shedule", 60000, true)),
      Memory(TimerList.Add("Memory", 1000, false)),
      MainMenu1(app, "MainMenu1"),
      PopupMenu1(app, "PopupMenu1"),
      TrayMenu(app, "TrayMenu"),
      JustOneAsk1(app, system.mutexes, system.module),
      AppExec1(system.processes, system.files),
      system_(system),
      places_(LocateStores(system)),
      taskFileName_(places_.taskFile),
      disks_(app, SrcList, PopupMenu2, Disk, system.drives, system.worker, system.shell, [this] { return settings_.get(); }),
      memoryGauges_(app, gaPhys, gaVirt, PopupMenu3, Memory, TrayIcon, system.memory,
                    [this] { return settings_.get(); }),
      scheduler_(app, system.profile, system.clock, AppExec1, system.processes, taskFileName_) {
    SetCaption("Dalvoren");
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons({.systemMenu = false, .minimize = false, .maximize = false});
    SetKeyPreview(true);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, kClientWidth, 334});
    OnKeyDown = [this](std::uint16_t& key, ui::ShiftState shift) { FormKeyDown(key, shift); };

    GroupBox2.SetCaption("Диски");
    GroupBox2.SetBounds({4, 2, 168, 96});
    GroupBox2.SetPopupMenu(&PopupMenu2);
    SrcList.SetBounds({8, 16, 152, 72});
    SrcList.SetFont(BoldFont());
    SrcList.SetPopupMenu(&PopupMenu2);
    SrcList.SetColoredLines(true);  // a drive below its threshold
    SrcList.SetLabelledBy(&GroupBox2);

    GroupBox3.SetCaption("Свободная память");
    GroupBox3.SetBounds({4, 100, 168, 78});
    GroupBox3.SetPopupMenu(&PopupMenu3);
    Label1.SetCaption("Физическая");
    Label1.SetBounds({8, 14, 152, 13});
    gaPhys.SetBounds({8, 28, 152, 14});
    gaPhys.SetFont(BoldFont());
    Label2.SetCaption("Виртуальная");
    Label2.SetBounds({8, 44, 152, 13});
    gaVirt.SetBounds({8, 58, 152, 14});
    gaVirt.SetFont(BoldFont());
    gaPhys.SetLabelledBy(&Label1);
    gaVirt.SetLabelledBy(&Label2);
    for (ui::Control* control : std::initializer_list<ui::Control*>{&Label1, &Label2, &gaPhys, &gaVirt})
        control->SetPopupMenu(&PopupMenu3);

    ProClockLabel1.SetFont(BoldFont());
    ProClockLabel1.SetAlignment(ui::Alignment::Center);
    ProClockLabel1.SetBounds({4, 182, 168, 16});

    GroupBox1.SetBounds({4, 200, 168, 130});
    GroupBox1.SetCursor(ui::Cursor::HandPoint);
    GroupBox1.SetPopupMenu(&PopupMenu1);
    for (int i = 0; i < launcher::kLaunchSlotCount; ++i) {
        auto& slot = ProSpeedButton[static_cast<std::size_t>(i)];
        slot = std::make_unique<ui::Image>(&GroupBox1, "ProSpeedButton" + std::to_string(i + 1));
        slot->SetBounds({8 + (i % 4) * kSlotPitch + 4, 12 + (i / 4) * kSlotPitch, kSlotSize, kSlotSize});
        slot->SetShowHint(true);
        slot->SetCursor(ui::Cursor::HandPoint);
        slot->SetPopupMenu(&PopupMenu1);
        slot->OnClick = [this, i] { StartSlot(i + 1); };
        slot->OnAccessibleFace = [this, i] {
            return ui::Image::AccessibleFace{settings_ ? launcher::SlotAccessibleName(*settings_, i + 1)
                                                       : launcher::SlotCellName(i + 1)};
        };
    }

    Disk.OnTimer = [this] { DiskTimer(); };
    Shedule.OnTimer = [this] { SheduleTimer(); };
    // After sleep or a clock change the check runs at once, not up to a minute later.
    OnClockMoved = [this] { SheduleTimer(); };
    Memory.OnTimer = [this] { MemoryTimer(); };
    disks_.SetNotifier([this](const std::string& text) { TrayIcon.Notify(App().Title(), text, ui::NotifyKind::Warning); });

    DeclareWindows();
    BuildMenus();
    SetMenu(&MainMenu1);
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    // The session's end reaches every window, in no set order: the editor keeps its edits before
    // this window ends the program, whichever of the two hears of it first.
    OnEndSession = [this] {
        if (hotkeyEditor_) hotkeyEditor_->EndSession();
        App().Terminate();
    };

    // Asked before the tray icon shows, so a copy that is refused never flashes an icon.
    JustOneAsk1.Check();

    // No icon of its own: the tray shows the program's at its size.
    TrayIcon.SetHint("Dalvoren");
    // A single click shows the window as "Показать" does; the double-click does the same.
    TrayIcon.OnClick = [this] { ShowMainWindow(); };
    TrayIcon.OnDblClick = [this] { ShowMainWindow(); };
    BuildTrayMenu();
    // The icon follows the window's first paint, so the window the user waits for comes first;
    // a copy that is refused never shows one.
    OnShow = [this] {
        if (trayIconShown_ || JustOneAsk1.Refused()) return;
        trayIconShown_ = true;
        PaintNow();
        TrayIcon.SetActive(true);
    };
}

TForm1::~TForm1() = default;

StorePlaces LocateStores(platform::System& system) {
    StorePlaces places;
    const std::string program = system.module.ProgramFileName();
    const std::size_t slash = program.find_last_of("\\/");
    places.folder = slash == std::string::npos ? std::string() : program.substr(0, slash);
    places.definitionsFile = hotkeys::DefinitionsFileName(program);
    places.portable = !places.folder.empty() && system.files.FileExists(places.folder + "\\" + kPortableMarker);
    if (places.portable) {
        places.settingsFile = places.folder + "\\" + shared::kSettingsFileName;
        places.taskFile = places.folder + "\\" + scheduler::kTaskFileName;
    } else {
        places.taskFile = scheduler::PrepareTaskFile(system.files);
    }
    return places;
}

// A portable copy's settings file is made on its first start, which also tells whether its
// folder can be written: said once, and then the settings live in memory for the run, so the
// start's own writes (the monitors' menus) neither fail nor stop the start.
platform::Registry& TForm1::SettingsRegistry() {
    if (!places_.portable) return system_.registry;
    if (!settingsFile_) {
        settingsFile_ = std::make_unique<shared::SettingsFile>(system_.files, places_.settingsFile, shared::kSettingsKey);
        std::optional<std::string> bytes = system_.files.ReadWhole(places_.settingsFile);
        const bool unreadable = !bytes && system_.files.FileExists(places_.settingsFile);
        if (!unreadable && !system_.files.ReplaceWhole(places_.settingsFile,
                                                       bytes ? *bytes : shared::EncodeSettingsText({}))) {
            settingsFile_->KeepInMemory();
            App().MessageBox(std::string(kFolderNotWritable) + "\n" + places_.folder + "\n\n" + kFolderNotWritableTail,
                             App().Title(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        }
    }
    return *settingsFile_;
}

Stores TForm1::TransferStores() {
    return Stores{SettingsRegistry(), system_.files,
                  places_.portable ? places_.settingsFile : std::string("HKEY_CURRENT_USER\\") + shared::kSettingsKey,
                  places_.taskFile, places_.definitionsFile};
}

void TForm1::ExportClick() {
    ui::OpenFileRequest request;
    request.title = "Экспорт настроек";
    request.filters = ui::ParseFileFilter(kTransferFilter);
    request.fileName = std::string("Dalvoren.") + kTransferExtension;
    request.defaultExt = kTransferExtension;
    request.save = true;
    request.pathMustExist = true;
    const std::optional<std::string> path = App().OpenFileDialog(request);
    if (!path) return;
    if (!system_.files.ReplaceWhole(*path, EncodeTransfer(CollectStores(TransferStores())))) {
        std::string text = std::string(kExportFailed) + "\n" + *path;
        if (const std::string reason = system_.files.LastFailure(); !reason.empty()) text += "\n\n" + reason;
        App().MessageBox(text, App().Title(), ui::MsgButtons::Ok, ui::MsgIcon::Stop);
        return;
    }
    App().MessageBox(std::string(kExportDone) + "\n" + *path, App().Title(), ui::MsgButtons::Ok,
                     ui::MsgIcon::Information);
}

void TForm1::ImportClick() {
    ui::OpenFileRequest request;
    request.title = "Импорт настроек";
    request.filters = ui::ParseFileFilter(kTransferFilter);
    request.defaultExt = kTransferExtension;
    request.pathMustExist = true;
    request.fileMustExist = true;
    const std::optional<std::string> path = App().OpenFileDialog(request);
    if (!path) return;
    const std::optional<std::string> bytes = system_.files.ReadWhole(*path);
    const std::optional<TransferContents> contents = bytes ? DecodeTransfer(*bytes) : std::nullopt;
    if (!contents) {
        App().MessageBox(std::string(kImportRefused) + "\n" + *path + "\n\n" + kNothingChanged, App().Title(),
                         ui::MsgButtons::Ok, ui::MsgIcon::Stop);
        return;
    }
    if (App().MessageBox(std::string(kImportQuestion) + "\n" + *path + "\n\n" + kImportQuestionTail, App().Title(),
                         ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::ModalResult::Yes)
        return;
    if (const std::optional<std::string> failed = ReplaceStores(TransferStores(), *contents)) {
        std::string text = std::string(kImportFailed) + "\n" + *failed;
        if (const std::string reason = system_.files.LastFailure(); !reason.empty() && *failed != TransferStores().settingsPlace)
            text += "\n\n" + reason;
        App().MessageBox(text + "\n\n" + kNothingChanged, App().Title(), ui::MsgButtons::Ok, ui::MsgIcon::Stop);
        return;
    }
    RefreshSlots();
    LoadTaskTable();
    if (reloadHotkeys_) reloadHotkeys_();
    // Windows that read the stores when they were made would show, and could write back, what
    // was there before: the task editor reads its list again, the settings window is made anew.
    if (scheduler::TfmShed* shed = fmShed_.IfMade()) App().Dispatch([shed] { shed->Reload(); });
    fmOptions_.Reset();
    App().MessageBox(std::string(kImportDone) + "\n" + *path + "\n\n" + kImportRestart, App().Title(),
                     ui::MsgButtons::Ok, ui::MsgIcon::Information);
}

// The windows the main window opens, each with its context; none is made before its first use.
void TForm1::DeclareWindows() {
    const auto settings = [this] { return settings_.get(); };
    fmAbout_.SetMaker([this] { return std::make_unique<TfmAbout>(App(), this, AboutContext{system_.shell}); });
    fmOptions_.SetMaker([this, settings] {
        return std::make_unique<monitors::TfmOptions>(
            App(), this,
            monitors::OptionsContext{system_.registry, system_.memory, system_.drives, system_.worker,
                                     system_.module.ProgramFileName(),
                                     settings, [this] { ClearDiskAlarm(); },
                                     [this](bool notify) { SetAlarmsAsNotifications(notify); }});
    });
    fmBtnOpt_.SetMaker([this, settings] {
        return std::make_unique<launcher::TfmBtnOpt>(
            App(), this,
            launcher::BtnOptContext{system_.files, system_.icons, system_.screen, settings, [this] { RefreshSlots(); }});
    });
    fmShed_.SetMaker([this] {
        return std::make_unique<scheduler::TfmShed>(
            App(), this,
            scheduler::ShedContext{system_.profile, system_.clock, system_.files, [this] { LoadTaskTable(); },
                                   taskFileName_});
    });
}

void TForm1::BuildMenus() {
    ui::MenuItem& File1 = MainMenu1.Add("File1", "Меню");
    File1.SetDefault(true);
    File1.Add("N6", "Горячие клавиши", [this] {
        if (hotkeyEditor_) hotkeyEditor_->Show();
    });
    File1.Add("N7", "Создание элемента", [this] { N7Click(); });
    File1.Add("N8", "Планирование задач", [this] { N8Click(); });
    File1.Add("N9", "-");
    File1.Add("N3", "Настройка", [this] { N3Click(); });
    File1.Add("Export1", kExportCaption, [this] { ExportClick(); });
    File1.Add("Import1", kImportCaption, [this] { ImportClick(); });
    File1.Add("N2", "О программе", [this] { N2Click(); });
    File1.Add("N10", "-");
    File1.Add("N11", "Выход", [this] { Close(); });
    MainMenu1.Add("N4", "Скрыть(Esc)", [this] { HideToTray(); });

    PopupMenu1.Add("N1", "Создание элемента", [this] { N1Click(); });
}

// "Показать" first, as the default item, then the items of "Меню", each doing what its namesake
// does: with the window hidden to the tray the program can still be used and ended.
void TForm1::BuildTrayMenu() {
    TrayMenu.Add("Show", "Показать", [this] { ShowMainWindow(); }).SetDefault(true);
    for (const auto& item : MainMenu1.Find("File1")->Items()) {
        ui::MenuItem* namesake = item.get();
        // The entry looks up its namesake's handler at the click, so a handler replaced later is
        // followed here too. Separators are added without a handler, which is why it is tested
        // before the call. The captured pointer relies on the items of "Меню" staying in place as
        // long as the tray menu is used.
        TrayMenu.Add(namesake->Name(), namesake->Caption(), [namesake] {
            if (namesake->OnClick) namesake->OnClick();
        });
    }
    TrayIcon.SetPopupMenu(&TrayMenu);
}

// Unapplied hotkey edits would be lost with the program: the editor asks its own question
// first, and its Cancel keeps the program running. A hidden editor holds none (its close asked
// already): modified while hidden is only the blank row of a first start, which nobody typed.
void TForm1::FormCloseQuery(bool& canClose) {
    if (hotkeyEditor_ && hotkeyEditor_->Visible() && hotkeyEditor_->OnCloseQuery) hotkeyEditor_->OnCloseQuery(canClose);
}

bool TForm1::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t) {
    if (wParam != message) return false;
    switch (message) {
        case MsgCloseForSetup:
            // The program ends now, as at the session's end: the editor keeps what it must.
            if (hotkeyEditor_) hotkeyEditor_->EndSession();
            App().Terminate();
            return true;
        case MsgShowRunningCopy: ShowMainWindow(); return true;
        default: return false;
    }
}

void TForm1::FormCreate() {
    const std::vector<CreationStep> steps = {
        [this] { settings_ = std::make_unique<shared::SettingsStore>(SettingsRegistry()); },
        [this] { todayName_ = system_.clock.LongDayName(system_.clock.Now()); },
        [this] { RefreshSlots(); },
        [this] { FillDriveList(); },
        [this] { ArmDiskMonitor(); },
        [this] { ArmMemoryMonitor(); },
        [this] {
            LoadTaskTable();
            scheduler_.TellIfUnreachable();
        },
    };
    creationStepsDone_ = RunCreationSteps(App(), steps);
}

void TForm1::ShowMainWindow() {
    Show();
    App().BringToFront();
}

void TForm1::HideToTray() {
    Hide();
    App().Minimize();
    App().HideTaskbarEntry();
}

void TForm1::FormKeyDown(std::uint16_t& key, ui::ShiftState) {
    if (key == ui::keys::Escape) HideToTray();
}

// Runs as a creation step and is also handed to the slot editor as its callback, so both draw the
// slots the same way.
void TForm1::RefreshSlots() {
    if (settings_) launcher::RefreshSlots(*settings_, system_.icons, ProSpeedButton);
}

// Errors of the start are not caught here: the click's dispatch shows them in the error box.
void TForm1::StartSlot(int slot) {
    // The scheduler uses this same AppExec1. A task that fires leaves its file name, and its
    // window state if it sets one, in the starter; only the directory is put back.
    if (settings_) launcher::StartSlot(*settings_, AppExec1, slot);
}

void TForm1::FillDriveList() { disks_.FillDriveList(); }
void TForm1::ArmDiskMonitor() { disks_.ArmDiskMonitor(); }
void TForm1::ArmMemoryMonitor() {
    memoryGauges_.ArmMemoryMonitor();
    // Read last, before any check has run: a value of the wrong type is reported once, here,
    // and the alarms stay boxes.
    if (settings_) SetAlarmsAsNotifications(settings_->ReadNumber(monitors::kAlarmNotifyValue, 0) == 1);
}

void TForm1::SetAlarmsAsNotifications(bool notify) {
    disks_.SetAlarmsAsNotifications(notify);
    memoryGauges_.SetAlarmsAsNotifications(notify);
}
void TForm1::LoadTaskTable() { scheduler_.LoadTaskTable(); }
void TForm1::DiskTimer() { disks_.DiskTimer(); }
void TForm1::MemoryTimer() { memoryGauges_.MemoryTimer(); }
void TForm1::SheduleTimer() { scheduler_.SheduleTimer(); }

void TForm1::N3Click() { fmOptions_->Show(); }

void TForm1::N2Click() { fmAbout_->Show(); }

void TForm1::N7Click() { fmBtnOpt_->Show(); }

// Shown modal from the launch group; already shown from the main menu, this raises.
void TForm1::N1Click() { fmBtnOpt_->ShowModal(); }

// An error while the task editor fills itself (a stored file name the field refuses) is shown,
// and the window opens all the same.
void TForm1::N8Click() { fmShed_->ShowModal(); }

}  // namespace shell

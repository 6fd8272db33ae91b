#include "options_form.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "alarm_guard.h"
#include "disk_monitor.h"
#include "shared/number_reader.h"

namespace monitors {

namespace {

constexpr const char* kRestartMessage = "Новые параметры вступят в силу только после перезагрузки";
constexpr int kMemoryPageSize = 10000;
constexpr std::uint64_t kKilobyte = 1024;

// A count for a slider: its positions are 32-bit.
int SliderValue(std::int64_t value) {
    // The lower limit matters for PercentPosition, where a negative percentage gives a negative
    // product.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int SliderValue(std::uint64_t value) {
    // Totals in kilobytes stop fitting at 2 TB: 2147483648 becomes 2147483647.
    return static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<int>::max()));
}

// position × 100 div total in 64 bits; a total of 0 (no paging file) shows 0 %.
std::string Percent(int position, int total) {
    if (total == 0) return "0";
    return std::to_string(std::int64_t{position} * 100 / total);
}

// value × total div 100 in 64 bits.
int PercentPosition(std::int32_t percent, int total) { return SliderValue(std::int64_t{percent} * total / 100); }

void SetUpMemorySlider(ui::TrackBar& slider) {
    // Slider positions are kilobytes, so one page step is 10000 KB.
    slider.SetPageSize(kMemoryPageSize);
    slider.SetFrequency(kMemoryPageSize);
    slider.SetLineSize(0);
}

}  // namespace

TfmOptions::TfmOptions(ui::Application& app, ui::Form* owner, OptionsContext context)
    : ui::Form(app, "TfmOptions", owner),
      PageControl1(this, "PageControl1"),
      TabSheet2(&PageControl1, "TabSheet2"),
      GroupBox3(&TabSheet2, "GroupBox3"),
      trMem(&GroupBox3, "trMem"),
      lbMinPhys(&GroupBox3, "lbMinPhys"),
      lbMaxPhys(&GroupBox3, "lbMaxPhys"),
      Edit2(&GroupBox3, "Edit2"),
      Label4(&GroupBox3, "Label4"),
      Bevel1(&GroupBox3, "Bevel1"),
      trVirt(&GroupBox3, "trVirt"),
      lbMinVirt(&GroupBox3, "lbMinVirt"),
      lbMaxVirt(&GroupBox3, "lbMaxVirt"),
      Edit3(&GroupBox3, "Edit3"),
      Label5(&GroupBox3, "Label5"),
      TabSheet3(&PageControl1, "TabSheet3"),
      GroupBox2(&TabSheet3, "GroupBox2"),
      Label6(&GroupBox2, "Label6"),
      DCB(&GroupBox2, "DCB", context.drives, context.worker),
      trMg(&GroupBox2, "trMg"),
      lbMinMg(&GroupBox2, "lbMinMg"),
      lbMaxMg(&GroupBox2, "lbMaxMg"),
      Edit1(&GroupBox2, "Edit1"),
      Label1(&GroupBox2, "Label1"),
      CheckBox1(this, "CheckBox1"),
      CheckBox2(this, "CheckBox2"),
      CorelButton1(this, "CorelButton1"),
      AutoRun(context.registry),
      context_(std::move(context)) {
    SetCaption("Настройки");
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, 300, 266});

    PageControl1.SetBounds({4, 4, 292, 204});
    TabSheet2.SetCaption("Память");
    TabSheet3.SetCaption("Диски");

    GroupBox3.SetCaption("Установка порога срабатывания");
    GroupBox3.SetBounds({4, 4, 276, 168});
    trMem.SetBounds({8, 18, 260, 28});
    SetUpMemorySlider(trMem);
    lbMinPhys.SetBounds({12, 46, 60, 13});
    lbMaxPhys.SetBounds({164, 46, 100, 13});
    lbMaxPhys.SetAlignment(ui::Alignment::Right);
    Edit2.SetBounds({12, 62, 36, 21});
    Edit2.SetMaxLength(3);
    Label4.SetCaption("процентов");
    Label4.SetBounds({54, 66, 80, 13});
    Bevel1.SetBounds({8, 88, 260, 4});
    trVirt.SetBounds({8, 94, 260, 28});
    SetUpMemorySlider(trVirt);
    lbMinVirt.SetBounds({12, 122, 60, 13});
    lbMaxVirt.SetBounds({164, 122, 100, 13});
    lbMaxVirt.SetAlignment(ui::Alignment::Right);
    Edit3.SetBounds({12, 138, 36, 21});
    Edit3.SetMaxLength(3);
    Label5.SetCaption("процентов");
    Label5.SetBounds({54, 142, 80, 13});

    GroupBox2.SetBounds({4, 4, 276, 168});
    Label6.SetCaption("Диск");
    Label6.SetBounds({12, 22, 40, 13});
    DCB.SetBounds({56, 18, 208, 21});
    trMg.SetBounds({8, 52, 260, 28});
    trMg.SetFrequency(0);
    lbMinMg.SetCaption("0");
    lbMinMg.SetBounds({12, 80, 60, 13});
    lbMaxMg.SetBounds({164, 80, 100, 13});
    lbMaxMg.SetAlignment(ui::Alignment::Right);
    Edit1.SetBounds({12, 100, 100, 21});
    Label1.SetCaption("Мб");
    Label1.SetBounds({118, 104, 30, 13});

    CheckBox1.SetCaption("Авто запуск");
    CheckBox1.SetBounds({10, 213, 140, 17});
    CheckBox2.SetCaption("Предупреждать уведомлением");
    CheckBox2.SetBounds({10, 235, 200, 17});
    CorelButton1.SetCaption("OK");
    CorelButton1.SetBounds({217, 231, 75, 25});
    CorelButton1.SetDefault(true);  // Enter, as in any dialog

    PageControl1.SetActivePage(&TabSheet3);
    SetActiveControl(&DCB);

    trMem.OnChange = [this] { trMemChange(); };
    Edit2.OnChange = [this] { Edit2Change(); };
    trVirt.OnChange = [this] { trVirtChange(); };
    Edit3.OnChange = [this] { Edit3Change(); };
    DCB.OnChange = [this] { DCBChange(); };
    trMg.OnChange = [this] { trMgChange(); };
    Edit1.OnChange = [this] { Edit1Change(); };
    CorelButton1.OnClick = [this] { CorelButton1Click(); };
    CheckBox2.OnClick = [this] { CheckBox2Click(); };
    AutoRun.SetCheckBox(&CheckBox1);
}

// Asks the source anew on each call, so a store that is opened later is picked up. Null means
// there is nothing to read or write, and callers have to check for it.
shared::SettingsStore* TfmOptions::Settings() const { return context_.settings ? context_.settings() : nullptr; }

// Has to run before AutoRun is used, so both FormCreate and the OK handler call it first.
void TfmOptions::NameAutoRun() {
    AutoRun.SetAppItemName(kAutoRunItemName);
    AutoRun.SetAppName(QuotedProgramPath(context_.programPath));
}

void TfmOptions::FormCreate() {
    const platform::MemoryStatus status = context_.memory.GetStatus();
    const int totalPhys = SliderValue(status.totalPhys / kKilobyte);
    const int totalVirt = SliderValue(status.totalPageFile / kKilobyte);
    lbMaxPhys.SetCaption(std::to_string(totalPhys));
    lbMinPhys.SetCaption("0");
    trMem.SetRange(0, totalPhys);
    Edit2.SetText(Percent(trMem.Position(), totalPhys));
    lbMaxVirt.SetCaption(std::to_string(totalVirt));
    lbMinVirt.SetCaption("0");
    trVirt.SetRange(0, totalVirt);
    Edit3.SetText(Percent(trVirt.Position(), totalVirt));

    // Each stored value spoils only its own part: a threshold of the wrong type is reported and
    // the other thresholds, the drive page and the start-with-Windows entry are still set up.
    shared::SettingsStore* store = Settings();
    App().Dispatch([&] {
        trMem.SetPosition(store ? store->ReadNumber("MinPhys", 0) : 0);
        Edit2.SetText(Percent(trMem.Position(), totalPhys));
    });
    App().Dispatch([&] {
        trVirt.SetPosition(store ? store->ReadNumber("MinVirt", 0) : 0);
        Edit3.SetText(Percent(trVirt.Position(), totalVirt));
    });
    App().Dispatch([this] {
        NameAutoRun();
        AutoRun.UpdateCheckBox();
    });
    App().Dispatch([&] {
        CheckBox2.SetChecked(store && store->ReadNumber(kAlarmNotifyValue, 0) == 1);
    });
    // The drive box's first showing: its starting drive's threshold.
    DCBChange();
}

std::int32_t TfmOptions::EditValue(ui::Edit& edit) {
    // An emptied field counts as 0 and shows it, so StrToInt is not handed an empty text.
    if (edit.Text().empty()) edit.SetText("0");
    return shared::StrToInt(edit.Text());
}

void TfmOptions::trMemChange() {
    const platform::MemoryStatus status = context_.memory.GetStatus();
    Edit2.SetText(Percent(trMem.Position(), SliderValue(status.totalPhys / kKilobyte)));
}

void TfmOptions::Edit2Change() {
    const platform::MemoryStatus status = context_.memory.GetStatus();
    const std::int32_t percent = EditValue(Edit2);
    // With 8388608 KB of memory, 25 percent moves the slider to 2097152. Only the slider changes
    // here; its position is what OK saves.
    trMem.SetPosition(PercentPosition(percent, SliderValue(status.totalPhys / kKilobyte)));
}

void TfmOptions::trVirtChange() {
    const platform::MemoryStatus status = context_.memory.GetStatus();
    Edit3.SetText(Percent(trVirt.Position(), SliderValue(status.totalPageFile / kKilobyte)));
}

void TfmOptions::Edit3Change() {
    const platform::MemoryStatus status = context_.memory.GetStatus();
    const std::int32_t percent = EditValue(Edit3);
    // The base is the page file total, the same one FormCreate used for this slider's range.
    trVirt.SetPosition(PercentPosition(percent, SliderValue(status.totalPageFile / kKilobyte)));
}

void TfmOptions::DCBChange() {
    const char drive = DCB.Drive();
    if (drive == 0) return;  // no drive at all
    // Until its size is known the drive gives 0 to 0, its slider and edit are disabled and its
    // stored threshold is kept: written as 0 it would never alarm again.
    textBeforeChoice_ = Edit1.Text();
    driveSizeKnown_ = false;
    trMg.SetRange(0, 0);
    trMg.SetEnabled(false);
    Edit1.SetEnabled(false);
    lbMaxMg.SetCaption("0");
    // A stored value of the wrong type is reported once, here, and reads as 0 at the answer.
    storedThreshold_ = 0;
    App().Dispatch([&] {
        shared::SettingsStore* store = Settings();
        storedThreshold_ = store ? store->ReadNumber(std::string(1, drive), 0) : 0;
        Edit1.SetText(std::to_string(storedThreshold_));
    });
    if (sizeAsked_.find(drive) != std::string::npos) return;  // its answer will show it
    sizeAsked_ += drive;
    auto space = std::make_shared<std::pair<bool, platform::DiskSpace>>();
    context_.worker.Post([&drives = context_.drives, drive, space] {
        space->first = drives.RootSpace(DriveRoot(drive), space->second);
    },
                         token_.Guard([this, drive, space] {
                             App().Dispatch([&] { DriveSizeAnswered(drive, space->first, space->second.totalBytes); });
                         }));
}

void TfmOptions::DriveSizeAnswered(char drive, bool known, std::uint64_t totalBytes) {
    sizeAsked_.erase(sizeAsked_.find(drive), 1);
    if (DCB.Drive() != drive) return;  // the user has chosen another meanwhile
    if (!known) return;  // a drive without a medium, out of reach: it stays as it is
    const int total = SliderValue(totalBytes / kDriveMegabyte);
    driveSizeKnown_ = true;
    trMg.SetRange(0, total);
    trMg.SetEnabled(true);
    Edit1.SetEnabled(true);
    lbMaxMg.SetCaption(std::to_string(total));
    trMg.SetPosition(storedThreshold_);
    // Showing a drive stores its threshold as kept within its size when the edit's text changes
    // from what it showed before the choice.
    const std::string shown = std::to_string(trMg.Position());
    if (Edit1.Text() != shown) {
        Edit1.SetText(shown);
    } else if (textBeforeChoice_ != shown) {
        StoreDriveThreshold();
    }
}

void TfmOptions::StoreDriveThreshold() {
    const char drive = DCB.Drive();
    // Without a store, a drive or a known size nothing is written. The last condition protects the
    // stored threshold while the slider stands on its 0 to 0 range.
    if (shared::SettingsStore* store = Settings(); store && drive != 0 && driveSizeKnown_)
        store->WriteNumber(std::string(1, drive), trMg.Position());
}

void TfmOptions::trMgChange() {
    StoreDriveThreshold();
    Edit1.SetText(std::to_string(trMg.Position()));
}

void TfmOptions::Edit1Change() {
    // The slider has to move first, because StoreDriveThreshold saves its position and not the
    // edit's text; the other way round the previous threshold would be written.
    trMg.SetPosition(EditValue(Edit1));
    StoreDriveThreshold();
}

// Saved and applied at once, like the start-with-Windows entry beside it.
void TfmOptions::CheckBox2Click() {
    const bool notify = CheckBox2.Checked();
    if (shared::SettingsStore* store = Settings()) store->WriteNumber(kAlarmNotifyValue, notify ? 1 : 0);
    if (context_.setAlarmsAsNotifications) context_.setAlarmsAsNotifications(notify);
}

void TfmOptions::CorelButton1Click() {
    // The start-up entry comes first, so an exception from it skips the saving, the message and
    // Close, and the window stays open.
    NameAutoRun();
    if (CheckBox1.Checked()) {
        AutoRun.RegisterEntry();
    } else {
        AutoRun.UnregisterEntry();
    }
    if (shared::SettingsStore* store = Settings()) {
        // The positions are stored in kilobytes, not percent, under the names FormCreate reads.
        // The drive thresholds are not repeated here, as they were written when they changed.
        store->WriteNumber("MinPhys", trMem.Position());
        store->WriteNumber("MinVirt", trVirt.Position());
    }
    App().ShowMessage(kRestartMessage);
    // The callback is optional, and calling an empty std::function would throw before Close is
    // reached.
    if (context_.clearDiskAlarm) context_.clearDiskAlarm();
    Close();
}

}  // namespace monitors

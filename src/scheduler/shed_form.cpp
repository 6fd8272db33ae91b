#include "shed_form.h"

#include <string>
#include <utility>

namespace scheduler {

namespace {

// The window's texts.
constexpr const char* kCaption = "Планирование задач";
constexpr const char* kAddCaption = "Добавить";
constexpr const char* kDeleteCaption = "Удалить";
constexpr const char* kApplyCaption = "Применить";
constexpr const char* kCloseCaption = "Закрыть";
constexpr const char* kTasksCaption = "Задачи";
constexpr const char* kEventCaption = "Событие";
constexpr const char* kDescriptLabel = "Описание";
constexpr const char* kTextLabel = "Текст сообщения";
constexpr const char* kProgramLabel = "Программа";
constexpr const char* kDirectoryLabel = "Директория";
constexpr const char* kTimeLabel = "Время";
constexpr const char* kDaysCaption = "Дни запуска";
constexpr const char* kLaunchCaption = "Способ запуска задачи";
constexpr const char* kNoTime = "Не задано время";
constexpr const char* kNoLaunchMode = "Не задан способ запуска";

constexpr std::array<const char*, 8> kDayCaptions = {"Ежедневно", "Понедельник", "Вторник", "Среда",
                                                     "Четверг",   "Пятница",     "Суббота", "Воскресенье"};
constexpr std::array<const char*, 8> kRunValues = {kEveryDay, "понедельник", "вторник", "среда",
                                                   "четверг", "пятница",     "суббота", "воскресенье"};
constexpr std::array<const char*, 3> kLaunchCaptions = {"В фоновом режиме", "В нормальном окне",
                                                        "Максимизировать окно"};

// Layout at 96 DPI.
constexpr int kClientWidth = 486;
constexpr int kClientHeight = 380;
constexpr int kToolButtonWidth = 74;
constexpr int kToolButtonHeight = 25;
constexpr int kRowPitch = 28;
constexpr int kRadioPitch = 19;

}  // namespace

TfmShed::TfmShed(ui::Application& app, ui::Form* owner, platform::System& system, std::function<void()> loadTaskTable,
                 std::string taskFileName)
    : ui::Form(app, "TfmShed", owner),
      ProSpeedButton2(this, "ProSpeedButton2"),
      ProSpeedButton1(this, "ProSpeedButton1"),
      ProSpeedButton4(this, "ProSpeedButton4"),
      ProSpeedButton3(this, "ProSpeedButton3"),
      ProClockLabel1(this, "ProClockLabel1", app, system.clock),
      Bevel1(this, "Bevel1"),
      GroupBox1(this, "GroupBox1"),
      ListBox1(&GroupBox1, "ListBox1"),
      GroupBox2(this, "GroupBox2"),
      Label1(&GroupBox2, "Label1"),
      Edit2(&GroupBox2, "Edit2"),
      Label2(&GroupBox2, "Label2"),
      Edit1(&GroupBox2, "Edit1"),
      Label3(&GroupBox2, "Label3"),
      FilenameEdit1(&GroupBox2, "FilenameEdit1", system.files),
      Label4(&GroupBox2, "Label4"),
      DirectoryEdit1(&GroupBox2, "DirectoryEdit1"),
      Label5(&GroupBox2, "Label5"),
      MaskEdit1(&GroupBox2, "MaskEdit1"),
      GroupBox3(this, "GroupBox3"),
      RadioButton8(&GroupBox3, "RadioButton8"),
      RadioButton1(&GroupBox3, "RadioButton1"),
      RadioButton2(&GroupBox3, "RadioButton2"),
      RadioButton3(&GroupBox3, "RadioButton3"),
      RadioButton4(&GroupBox3, "RadioButton4"),
      RadioButton5(&GroupBox3, "RadioButton5"),
      RadioButton6(&GroupBox3, "RadioButton6"),
      RadioButton7(&GroupBox3, "RadioButton7"),
      GroupBox4(this, "GroupBox4"),
      RadioButton9(&GroupBox4, "RadioButton9"),
      RadioButton10(&GroupBox4, "RadioButton10"),
      RadioButton11(&GroupBox4, "RadioButton11"),
      file_(system.profile, std::move(taskFileName)),
      loadTaskTable_(std::move(loadTaskTable)) {
    SetCaption(kCaption);
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, kClientWidth, kClientHeight});

    const std::pair<ui::SpeedButton*, const char*> tools[] = {
        {&ProSpeedButton2, kAddCaption}, {&ProSpeedButton1, kDeleteCaption},
        {&ProSpeedButton4, kApplyCaption}, {&ProSpeedButton3, kCloseCaption}};
    for (int i = 0; i < 4; ++i) {
        tools[i].first->SetCaption(tools[i].second);
        tools[i].first->SetBounds({4 + i * (kToolButtonWidth + 2), 4, kToolButtonWidth, kToolButtonHeight});
    }
    ProSpeedButton2.OnClick = [this] { ProSpeedButton2Click(); };
    ProSpeedButton1.OnClick = [this] { ProSpeedButton1Click(); };
    ProSpeedButton4.OnClick = [this] { ProSpeedButton4Click(); };
    ProSpeedButton3.OnClick = [this] { ProSpeedButton3Click(); };

    ProClockLabel1.SetBounds({336, 9, 146, 16});
    Bevel1.SetBounds({0, 31, kClientWidth, 4});

    GroupBox1.SetCaption(kTasksCaption);
    GroupBox1.SetBounds({4, 36, 170, 340});
    ListBox1.SetBounds({8, 18, 154, 314});
    ListBox1.OnClick = [this] { ListBox1Click(); };

    GroupBox2.SetCaption(kEventCaption);
    GroupBox2.SetBounds({180, 36, 302, 160});
    const std::pair<ui::Label*, const char*> labels[] = {
        {&Label1, kDescriptLabel}, {&Label2, kTextLabel}, {&Label3, kProgramLabel},
        {&Label4, kDirectoryLabel}, {&Label5, kTimeLabel}};
    ui::Edit* const fields[] = {&Edit2, &Edit1, &FilenameEdit1, &DirectoryEdit1, &MaskEdit1};
    for (int i = 0; i < 5; ++i) {
        labels[i].first->SetCaption(labels[i].second);
        labels[i].first->SetBounds({8, 22 + i * kRowPitch, 100, 16});
        fields[i]->SetBounds({112, 18 + i * kRowPitch, 182, 22});
    }
    MaskEdit1.SetEditMask(kTimeMask);
    MaskEdit1.SetMaxLength(5);
    MaskEdit1.SetBounds({112, 18 + 4 * kRowPitch, 60, 22});

    GroupBox3.SetCaption(kDaysCaption);
    GroupBox3.SetBounds({180, 198, 140, 178});
    const auto days = DayButtons();
    for (int i = 0; i < 8; ++i) {
        days[static_cast<std::size_t>(i)].first->SetCaption(kDayCaptions[static_cast<std::size_t>(i)]);
        days[static_cast<std::size_t>(i)].first->SetBounds({8, 20 + i * kRadioPitch, 124, 17});
    }
    GroupBox4.SetCaption(kLaunchCaption);
    GroupBox4.SetBounds({326, 198, 156, 94});
    const auto modes = LaunchButtons();
    for (int i = 0; i < 3; ++i) {
        modes[static_cast<std::size_t>(i)].first->SetCaption(kLaunchCaptions[static_cast<std::size_t>(i)]);
        modes[static_cast<std::size_t>(i)].first->SetBounds({8, 20 + i * kRadioPitch, 142, 17});
    }
}

std::array<std::pair<ui::RadioButton*, const char*>, 8> TfmShed::DayButtons() {
    return {{{&RadioButton8, kRunValues[0]},
             {&RadioButton1, kRunValues[1]},
             {&RadioButton2, kRunValues[2]},
             {&RadioButton3, kRunValues[3]},
             {&RadioButton4, kRunValues[4]},
             {&RadioButton5, kRunValues[5]},
             {&RadioButton6, kRunValues[6]},
             {&RadioButton7, kRunValues[7]}}};
}

std::array<std::pair<ui::RadioButton*, int>, 3> TfmShed::LaunchButtons() {
    return {{{&RadioButton9, kLaunchMinimized}, {&RadioButton10, kLaunchNormal}, {&RadioButton11, kLaunchMaximized}}};
}

void TfmShed::FormCreate() {
    FillTaskList();
    ShowSelectedTask();
}

void TfmShed::FillTaskList() {
    taskCount_ = file_.TaskCount();
    for (int number = 1; number <= taskCount_; ++number) {
        const std::string section = TaskSection(number);
        ListBox1.Add(std::to_string(number) + " " + file_.ReadText(section, kTimeKey) + " " +
                     file_.ReadText(section, kDescriptKey));
    }
}

void TfmShed::ShowSelectedTask() {
    const ScheduledTask task = file_.ReadTask(TaskNumber());
    Edit1.SetText(task.text);
    MaskEdit1.SetText(task.time);
    Edit2.SetText(task.descript);
    // Raises "Invalid file name - …" for a name the field refuses; the fields after it then
    // keep what they showed.
    FilenameEdit1.SetFileName(task.fileName);
    DirectoryEdit1.SetText(task.directory);
    for (const auto& [button, run] : DayButtons()) {
        if (task.run.empty()) button->SetChecked(false);
        else if (task.run == run) button->SetChecked(true);
    }
    for (const auto& [button, state] : LaunchButtons()) button->SetChecked(task.windowsState == state);
}

void TfmShed::SaveSelectedTask(int number) {
    ScheduledTask task;
    task.text = Edit1.Text();
    task.time = MaskEdit1.Text();
    task.descript = Edit2.Text();
    task.fileName = FilenameEdit1.FileName();
    task.directory = DirectoryEdit1.Text();
    for (const auto& [button, run] : DayButtons())
        if (button->Checked()) task.run = run;
    for (const auto& [button, state] : LaunchButtons())
        if (button->Checked()) task.windowsState = state;
    // A text the file cannot hold is refused before any key is written, naming its field.
    const std::pair<const ui::Label*, const std::string*> named[] = {
        {&Label2, &task.text}, {&Label5, &task.time}, {&Label1, &task.descript},
        {&Label3, &task.fileName}, {&Label4, &task.directory}};
    for (const auto& [label, text] : named) {
        if (const char* refusal = TaskFile::Refusal(*text))
            throw ETextNotStorable("«" + label->Caption() + "»: " + refusal);
    }
    file_.SaveTask(number, task);
    ListBox1.Clear();
    FillTaskList();
    loadTaskTable_();
}

void TfmShed::AddTask() { file_.WriteInteger(kTaskSection, kCountKey, taskCount_ + 1); }

void TfmShed::ListBox1Click() { ShowSelectedTask(); }

void TfmShed::ProSpeedButton2Click() {
    AddTask();
    ListBox1.Clear();
    FillTaskList();
    ShowSelectedTask();
}

void TfmShed::ProSpeedButton1Click() {
    const int number = TaskNumber();
    file_.DeleteTask(number);
    ListBox1.Clear();
    FillTaskList();
    loadTaskTable_();
}

void TfmShed::ProSpeedButton4Click() {
    const int number = TaskNumber();
    if (MaskEdit1.Text() == kEmptyTime) {
        App().ShowMessage(kNoTime);
        return;
    }
    if (!RadioButton9.Checked() && !RadioButton10.Checked() && !RadioButton11.Checked()) {
        App().ShowMessage(kNoLaunchMode);
        return;
    }
    SaveSelectedTask(number);
}

void TfmShed::ProSpeedButton3Click() { Close(); }

}  // namespace scheduler

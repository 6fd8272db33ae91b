#include "shed_form.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <utility>

#include "base/exception.h"
#include "task_scheduler.h"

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

// This table, kRunValues and DayButtons share one order: the daily choice at index 0, Monday to
// Sunday at 1 to 7. Moving an entry in only one of them would label a button with one day and save
// another.
constexpr std::array<const char*, 8> kDayCaptions = {"Ежедневно", "Понедельник", "Вторник", "Среда",
                                                     "Четверг",   "Пятница",     "Суббота", "Воскресенье"};
// Written to the file as Run and compared letter for letter when a task is shown, so they are kept
// apart from the captions. With a changed spelling, a task saved earlier would no longer find its
// button.
constexpr std::array<const char*, 8> kRunValues = {kEveryDay, "понедельник", "вторник", "среда",
                                                   "четверг", "пятница",     "суббота", "воскресенье"};
// Same order as LaunchButtons: index 0, 1 and 2 stand for WindowsState 1, 2 and 3.
constexpr std::array<const char*, 3> kLaunchCaptions = {"В фоновом режиме", "В нормальном окне",
                                                        "Максимизировать окно"};

// Layout at 96 DPI.
constexpr int kClientWidth = 486;
constexpr int kClientHeight = 380;
constexpr int kToolButtonWidth = 74;
constexpr int kToolButtonHeight = 25;
constexpr int kRowPitch = 28;
// The eighth day button starts at 20 + 7 * 19 = 153 and ends at 170, inside the box height of 178;
// a larger pitch needs a taller box.
constexpr int kRadioPitch = 19;

}  // namespace

// Counts characters, not bytes, by skipping the UTF-8 continuation bytes (10xxxxxx): a Cyrillic
// letter takes two bytes here but one in the file. With the buffer of 1024, a text of 1023
// characters passes and one of 1024 is refused, as the terminating null needs the last place.
const char* LengthRefusal(std::string_view text) {
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return characters >= kProfileBufferSize ? kTooLongRefusal : nullptr;
}

TfmShed::TfmShed(ui::Application& app, ui::Form* owner, ShedContext context)
    : ui::Form(app, "TfmShed", owner),
      ProSpeedButton2(this, "ProSpeedButton2"),
      ProSpeedButton1(this, "ProSpeedButton1"),
      ProSpeedButton4(this, "ProSpeedButton4"),
      ProSpeedButton3(this, "ProSpeedButton3"),
      ProClockLabel1(this, "ProClockLabel1", app, context.clock),
      Bevel1(this, "Bevel1"),
      GroupBox1(this, "GroupBox1"),
      ListBox1(&GroupBox1, "ListBox1"),
      GroupBox2(this, "GroupBox2"),
      Label1(&GroupBox2, "Label1"),
      Edit2(&GroupBox2, "Edit2"),
      Label2(&GroupBox2, "Label2"),
      Edit1(&GroupBox2, "Edit1"),
      Label3(&GroupBox2, "Label3"),
      FilenameEdit1(&GroupBox2, "FilenameEdit1", context.files),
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
      file_(context.profile, std::move(context.taskFileName)),
      loadTaskTable_(std::move(context.loadTaskTable)) {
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

// Showing and saving both walk this table, so a button is read and written with the same Run
// value. RadioButton8 comes first because it carries the daily choice.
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

void TfmShed::FormCreate() { Reload(); }

void TfmShed::Reload() {
    FillTaskList();
    ShowSelectedTask();
}

// The position of a line is not its number less one when Count is damaged. With Count 5000 and
// only the sections 1 and 7, the lines stand for 1, 7 and 5000, so index 1 is task 7. The bounds
// check turns "no selection" into 0.
int TfmShed::TaskNumber() const {
    const int index = ListBox1.ItemIndex();
    return index < 0 || index >= static_cast<int>(lineNumbers_.size()) ? 0 : lineNumbers_[static_cast<std::size_t>(index)];
}

void TfmShed::FillTaskList() {
    const std::size_t written = ListTasks();
    // damageReported_ starts at 0, which no damaged Count can equal, since ListTasks marks damage
    // only for a Count above 0. A Count of 5000 is told once and stays quiet at later refills
    // until a different damaged Count is read.
    if (countDamaged_ && damageReported_ != taskCount_) {
        damageReported_ = taskCount_;
        App().ShowMessage("Файл задач повреждён: число задач в нём (" + std::to_string(taskCount_) +
                          ") намного больше, чем задач записано (" + std::to_string(written) +
                          "). Показаны только записанные задачи.");
    }
}

// The work is bounded by what the file holds: the file is read once for all its tasks, and a
// Count far beyond the sections lists only the existing tasks. The
// native list takes the lines in one go, and a list filled again changes only the lines that
// differ. Returns how many tasks the file holds up to Count.
std::size_t TfmShed::ListTasks() {
    ListBox1.BeginUpdate();
    struct UpdateEnd {
        ui::ListBox& list;
        ~UpdateEnd() { list.EndUpdate(); }
    } updateEnd{ListBox1};
    ListBox1.Clear();
    taskCount_ = file_.TaskCount();
    lineNumbers_.clear();
    countDamaged_ = false;
    if (taskCount_ <= 0) return 0;
    std::vector<TaskFile::Listed> existing = file_.ListedTasks();
    std::erase_if(existing, [this](const TaskFile::Listed& task) { return task.number > taskCount_; });
    countDamaged_ = std::int64_t{taskCount_} > static_cast<std::int64_t>(existing.size()) + kSpareTaskLines;
    lastExisting_ = existing.empty() ? 0 : existing.back().number;
    if (countDamaged_) {
        lineNumbers_.clear();
        for (const TaskFile::Listed& task : existing) lineNumbers_.push_back(task.number);
        if (existing.empty() || existing.back().number != taskCount_) lineNumbers_.push_back(taskCount_);
    } else {
        lineNumbers_.resize(static_cast<std::size_t>(taskCount_));
        std::iota(lineNumbers_.begin(), lineNumbers_.end(), 1);
    }
    auto next = existing.begin();
    for (const std::int32_t number : lineNumbers_) {
        while (next != existing.end() && next->number < number) ++next;
        std::string line = std::to_string(number) + " ";
        if (next != existing.end() && next->number == number)
            line.append(next->time).append(" ").append(next->descript);
        else
            line += " ";
        ListBox1.Add(line);
    }
    return existing.size();
}

// Finds the line by task number, not by its old position, since the lines may have shifted with a
// damaged Count. Task 0 has no line, and a number no longer listed leaves nothing selected.
void TfmShed::RefillTaskList(int number) {
    FillTaskList();
    const auto line = std::find(lineNumbers_.begin(), lineNumbers_.end(), number);
    if (number > 0 && line != lineNumbers_.end()) ListBox1.SetItemIndex(static_cast<int>(line - lineNumbers_.begin()));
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
    // An empty Run clears all the day buttons, so a task without a day does not keep the choice of
    // the task shown before it.
    for (const auto& [button, run] : DayButtons()) {
        if (task.run.empty()) button->SetChecked(false);
        else if (task.run == run) button->SetChecked(true);
    }
    // State 0, read when none was saved, matches none of 1, 2 and 3 and clears all three buttons;
    // Apply then asks for a launch mode.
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
    // Refusal goes first because LengthRefusal counts one file byte per character, which holds
    // only for text that fits Windows-1251. Run and WindowsState need no check here, as they come
    // from the fixed button tables.
    for (const auto& [label, text] : named) {
        const char* refusal = TaskFile::Refusal(*text);
        if (!refusal) refusal = LengthRefusal(*text);
        if (refusal) throw ETextNotStorable("«" + label->Caption() + "»: " + refusal);
    }
    file_.SaveTask(number, task);
    // The edited task stays selected, so a second Apply saves it again and not task 0.
    RefillTaskList(number);
    // Runs last, so that the reload finds the new values in the file. A refused text or a failed
    // write throws earlier and skips it.
    loadTaskTable_();
}

// Only Count is written; the section appears when the task is saved. A Count of 4 becomes 5, and a
// negative one becomes 1. A damaged Count of 5000 whose last existing task is 12 becomes 13. The
// sum is made in 64 bits and the largest 32-bit number is refused, so the new Count cannot
// overflow.
void TfmShed::AddTask() {
    // A damaged Count is mended to follow the last existing task.
    const std::int64_t last = countDamaged_ ? lastExisting_ : taskCount_;
    if (last >= std::numeric_limits<std::int32_t>::max()) throw base::Exception(kTaskCannotBeAdded);
    file_.WriteInteger(kTaskSection, kCountKey, static_cast<std::int32_t>(std::max<std::int64_t>(last, 0) + 1));
}

// Gives the first reason found, the time before the day. The buttons are listed here again because
// DayButtons is not const and cannot be called from this method.
const char* TfmShed::ScheduleRefusal() const {
    // A time that no clock shows, or a blank in a required place, never fires.
    if (!TaskTimeMinutes(MaskEdit1.Text())) return kBadTime;
    // Without a day no Run is written, and a task without one never fires.
    for (const ui::RadioButton* day : {&RadioButton8, &RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                       &RadioButton5, &RadioButton6, &RadioButton7})
        if (day->Checked()) return nullptr;
    return kNoDay;
}

// Only informs: the task is already in the file when this runs. Number kTaskTableSize itself still
// passes without a message.
void TfmShed::TellIfNeverFires(int number) {
    if (number == 0)
        App().ShowMessage("Задача не выбрана в списке: записана скрытая задача 0, она не выполняется. "
                          "Выберите задачу в списке или добавьте новую.");
    else if (number > kTaskTableSize)
        App().ShowMessage("Задача " + std::to_string(number) + " записана, но выполняться не будет: выполняются " +
                          "только задачи с номерами от 1 до " + std::to_string(kTaskTableSize) + ".");
}

void TfmShed::ListBox1Click() { ShowSelectedTask(); }

// The refill leaves the new line unselected, so the fields go back to task 0; the user picks the
// new task before filling it in.
void TfmShed::ProSpeedButton2Click() {
    AddTask();
    FillTaskList();
    ShowSelectedTask();
}

// Count is left alone, so in an undamaged file the deleted task keeps its line, now with only the
// number, and the later tasks keep their numbers.
void TfmShed::ProSpeedButton1Click() {
    const int number = TaskNumber();
    file_.DeleteTask(number);
    RefillTaskList(number);
    loadTaskTable_();
}

void TfmShed::ProSpeedButton4Click() {
    const int number = TaskNumber();
    // A blank time gets its own message. It must be tested before ScheduleRefusal, where "  :  "
    // would be reported as a wrong time.
    if (MaskEdit1.Text() == kEmptyTime) {
        App().ShowMessage(kNoTime);
        return;
    }
    if (!RadioButton9.Checked() && !RadioButton10.Checked() && !RadioButton11.Checked()) {
        App().ShowMessage(kNoLaunchMode);
        return;
    }
    if (const char* refusal = ScheduleRefusal()) {
        App().ShowMessage(refusal);
        return;
    }
    SaveSelectedTask(number);
    TellIfNeverFires(number);
}

void TfmShed::ProSpeedButton3Click() { Close(); }

}  // namespace scheduler

#pragma once
// The task editor: the tasks of the task file in a list, the fields of the selected task, and
// the tool-bar commands that add, delete and save tasks. It keeps no copy of the tasks: the
// list and the fields are filled from the file.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "task_file.h"
#include "ui/application.h"
#include "ui/bevel.h"
#include "ui/clock_label.h"
#include "ui/controls.h"
#include "ui/edit.h"
#include "ui/file_edit.h"
#include "ui/form.h"
#include "ui/mask_edit.h"
#include "ui/radio.h"
#include "ui/speed_button.h"

namespace scheduler {

inline constexpr const char* kTimeMask = "!90:00;1;_";
// The time field's text when nothing is filled in.
inline constexpr const char* kEmptyTime = "  :  ";
// Count may run this far beyond the task sections the file holds (tasks added and not saved,
// deleted ones) before the file counts as damaged and only its existing tasks are listed.
inline constexpr std::int32_t kSpareTaskLines = 1000;

inline constexpr const char* kBadTime = "Неверно задано время: часы от 0 до 23, минуты от 00 до 59";
inline constexpr const char* kNoDay = "Не задан день запуска";
inline constexpr const char* kTaskCannotBeAdded = "Больше задач добавить нельзя: номер задачи достиг предела";

inline constexpr const char* kTooLongRefusal =
    "Текст длиннее 1023 знаков, а из файла задач читается не больше. Сократите текст.";
// kTooLongRefusal for a text (UTF-8 of characters Windows-1251 holds, one byte each in the file)
// longer than the file gives back, or null: saved whole, it would read back cut.
const char* LengthRefusal(std::string_view text);

// What the window needs of the system and of the main window.
struct ShedContext {
    platform::Profile& profile;
    platform::Clock& clock;
    platform::Files& files;
    // The main window's LoadTaskTable, run after a save and a delete.
    std::function<void()> loadTaskTable;
    // The task file's path (PrepareTaskFile).
    std::string taskFileName = kTaskFileName;
};

class TfmShed : public ui::Form {
public:
    TfmShed(ui::Application& app, ui::Form* owner, ShedContext context);

    // Lists the file's tasks again, as at the window's creation (after the file was replaced).
    void Reload();

    // The task count read by the last filling of the list.
    std::int32_t TaskCount() const { return taskCount_; }

    ui::SpeedButton ProSpeedButton2;  // Добавить
    ui::SpeedButton ProSpeedButton1;  // Удалить
    ui::SpeedButton ProSpeedButton4;  // Применить
    ui::SpeedButton ProSpeedButton3;  // Закрыть
    ui::ClockLabel ProClockLabel1;
    ui::Bevel Bevel1;
    ui::GroupBox GroupBox1;  // Задачи
    ui::ListBox ListBox1;
    ui::GroupBox GroupBox2;  // Событие
    ui::Label Label1;
    ui::Edit Edit2;
    ui::Label Label2;
    ui::Edit Edit1;
    ui::Label Label3;
    ui::FileNameEdit FilenameEdit1;
    ui::Label Label4;
    ui::DirectoryEdit DirectoryEdit1;
    ui::Label Label5;
    ui::MaskEdit MaskEdit1;
    ui::GroupBox GroupBox3;  // Дни запуска
    ui::RadioButton RadioButton8;
    ui::RadioButton RadioButton1;
    ui::RadioButton RadioButton2;
    ui::RadioButton RadioButton3;
    ui::RadioButton RadioButton4;
    ui::RadioButton RadioButton5;
    ui::RadioButton RadioButton6;
    ui::RadioButton RadioButton7;
    ui::GroupBox GroupBox4;  // Способ запуска задачи
    ui::RadioButton RadioButton9;
    ui::RadioButton RadioButton10;
    ui::RadioButton RadioButton11;

protected:
    // Fills the list and shows task 0.
    void FormCreate() override;

private:
    // Fills the list anew from the file; a damaged Count is told once.
    void FillTaskList();
    std::size_t ListTasks();
    // The list filled again with the line of task `number` selected, when it is listed.
    void RefillTaskList(int number);
    void ShowSelectedTask();
    void SaveSelectedTask(int number);
    void AddTask();
    // Why Apply cannot save the task as the fields stand (a time no clock shows, no day), or null.
    const char* ScheduleRefusal() const;
    // After a save: a task that takes no part in firing (task 0, or numbered above 100) is said so.
    void TellIfNeverFires(int number);
    // The number of the task a command works on: the selected line's, 0 while none is selected.
    int TaskNumber() const;
    // The day buttons with their Run values, and the launch-mode buttons with their WindowsState.
    std::array<std::pair<ui::RadioButton*, const char*>, 8> DayButtons();
    std::array<std::pair<ui::RadioButton*, int>, 3> LaunchButtons();

    void ListBox1Click();
    void ProSpeedButton2Click();
    void ProSpeedButton1Click();
    void ProSpeedButton4Click();
    void ProSpeedButton3Click();

    TaskFile file_;
    std::function<void()> loadTaskTable_;
    std::int32_t taskCount_ = 0;
    // The task number of each line: 1 … Count, or, while Count lies far beyond the sections the
    // file holds (a damaged file), the existing tasks and Count itself.
    std::vector<std::int32_t> lineNumbers_;
    bool countDamaged_ = false;
    std::int32_t lastExisting_ = 0;  // the highest task number with a section, up to Count
    std::int32_t damageReported_ = 0;  // the damaged Count already said, so it is said once
};

}  // namespace scheduler

#pragma once
// The slot editor: the user picks one of the twelve launch slots and gives it a program, its
// directory, a hint, a run type and an icon. It never shows what a slot holds: OK overwrites
// all seven values of the chosen slot with what the fields hold.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "icon_list_box.h"
#include "launch_slots.h"
#include "platform/files.h"
#include "platform/icons.h"
#include "platform/screen.h"
#include "shared/settings_store.h"
#include "ui/application.h"
#include "ui/bevel.h"
#include "ui/controls.h"
#include "ui/file_edit.h"
#include "ui/form.h"
#include "ui/radio.h"

namespace launcher {

// What the window needs of the system and of the main window.
struct BtnOptContext {
    platform::Files& files;
    platform::Icons& icons;
    platform::Screen& screen;
    // The main window's settings store; none when it could not be opened.
    std::function<shared::SettingsStore*()> settings;
    // Reloads the main window's slots after a save.
    std::function<void()> refreshSlots;
};

class TfmBtnOpt : public ui::Form {
public:
    TfmBtnOpt(ui::Application& app, ui::Form* owner, BtnOptContext context);

    // The slot being edited, 1 … 12, or 0 for none.
    int SelectedSlot() const { return SelectedSlot_; }
    void ResetEditor();

    ui::GroupBox GroupBox1;  // "Кнопки"
    std::array<std::unique_ptr<ui::Image>, kLaunchSlotCount> ProSpeedButton;  // ProSpeedButton1 … 12
    ui::GroupBox GroupBox2;  // "Программа"
    ui::Label Label1;
    ui::FileNameEdit FilenameEdit1;
    ui::Label Label2;
    ui::DirectoryEdit DirectoryEdit1;
    ui::Label Label3;
    ui::Edit lbHint;
    ui::Label Label4;
    ui::FileNameEdit FilenameEdit2;
    TIconListBox IconBox;
    ui::RadioGroup rgMMN;
    ui::Button CorelButton1;
    ui::Button CorelButton2;

private:
    void ProSpeedButtonClick(int slot);
    void FilenameEdit1Change();
    void FilenameEdit2Change();
    void CorelButton1Click();
    void CorelButton2Click();
    void SetFieldsEnabled(bool on);
    void ShowMarks(int checkedSlot);

    std::function<shared::SettingsStore*()> settings_;
    std::function<void()> refreshSlots_;
    std::array<std::unique_ptr<ui::Bevel>, 9> frameGrid_;  // the lines between the cells
    int SelectedSlot_ = 0;
};

}  // namespace launcher

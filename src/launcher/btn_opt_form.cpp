#include "btn_opt_form.h"

#include "launch_slots.h"
#include "shared/settings_store.h"

namespace launcher {

namespace {

constexpr const char* kCaption = "Создание элемента";
constexpr const char* kButtonsGroup = "Кнопки";
constexpr const char* kProgramGroup = "Программа";
constexpr const char* kPathLabel = "Путь";
constexpr const char* kDirectoryLabel = "Директория";
constexpr const char* kHintLabel = "Подсказка";
constexpr const char* kIconLabel = "Иконка";
constexpr const char* kRunTypeGroup = "Тип запуска :";
// The index into this list is what gets saved as the run type: 0 Maximized, 1 Minimized, 2 Normal.
// Another order would change the meaning of numbers already stored.
constexpr const char* kRunTypes[] = {"Maximized", "Minimized", "Normal"};
constexpr const char* kOk = "OK";
constexpr const char* kCancel = "Отмена";
// Labels and patterns alternate, separated by bars; the last pair shows both extensions at once.
constexpr const char* kProgramFilter = "*.exe|*.exe|*.com|*.com|*.com,*.exe|*.com;*.exe";
constexpr const char* kIconFilter = "Все возможные|*.exe;*.dll;*.ico;*.icl|Ico|*.ico|Icl|*.icl";

// The marks: a black tick on white with white left out, and a uniform light grey left out whole.
constexpr const char* kCheckMark = "GALKA";
constexpr ui::Color kCheckMarkTransparent = ui::colors::White;
constexpr const char* kEmptyMark = "CLEAR";
constexpr ui::Color kEmptyMarkTransparent = ui::colors::Silver;

// The cells of the slots: four to a row, the grid's lines in the gaps between them.
constexpr int kGridLeft = 8;
constexpr int kGridTop = 18;
// A 32-pixel cell in a 40-pixel pitch leaves 4 pixels on each side, which is the + 4 in the cell
// bounds below.
constexpr int kPitch = 40;
constexpr int kCell = 32;

}  // namespace

TfmBtnOpt::TfmBtnOpt(ui::Application& app, ui::Form* owner, BtnOptContext context)
    : ui::Form(app, "TfmBtnOpt", owner),
      GroupBox1(this, "GroupBox1"),
      GroupBox2(this, "GroupBox2"),
      Label1(&GroupBox2, "Label1"),
      FilenameEdit1(&GroupBox2, "FilenameEdit1", context.files),
      Label2(&GroupBox2, "Label2"),
      DirectoryEdit1(&GroupBox2, "DirectoryEdit1"),
      Label3(&GroupBox2, "Label3"),
      lbHint(&GroupBox2, "lbHint"),
      Label4(this, "Label4"),
      FilenameEdit2(this, "FilenameEdit2", context.files),
      IconBox(this, "IconBox", context.icons, context.files, context.screen),
      rgMMN(this, "rgMMN"),
      CorelButton1(this, "CorelButton1"),
      CorelButton2(this, "CorelButton2"),
      settings_(std::move(context.settings)),
      refreshSlots_(std::move(context.refreshSlots)) {
    SetCaption(kCaption);
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, 536, 272});

    GroupBox1.SetCaption(kButtonsGroup);
    GroupBox1.SetBounds({8, 4, 176, 148});
    for (int line = 0; line < 5; ++line) {
        auto& bevel = frameGrid_[static_cast<std::size_t>(line)];
        bevel = std::make_unique<ui::Bevel>(&GroupBox1, "FrameColumn" + std::to_string(line));
        bevel->SetShape(ui::BevelShape::VerticalLine);
        bevel->SetBounds({kGridLeft + line * kPitch - 1, kGridTop, 2, 3 * kPitch});
    }
    for (int line = 0; line < 4; ++line) {
        auto& bevel = frameGrid_[static_cast<std::size_t>(5 + line)];
        bevel = std::make_unique<ui::Bevel>(&GroupBox1, "FrameRow" + std::to_string(line));
        bevel->SetShape(ui::BevelShape::HorizontalLine);
        bevel->SetBounds({kGridLeft, kGridTop + line * kPitch - 1, 4 * kPitch, 2});
    }
    for (int i = 0; i < kLaunchSlotCount; ++i) {
        auto& cell = ProSpeedButton[static_cast<std::size_t>(i)];
        cell = std::make_unique<ui::Image>(&GroupBox1, "ProSpeedButton" + std::to_string(i + 1));
        cell->SetBounds({kGridLeft + (i % 4) * kPitch + 4, kGridTop + (i / 4) * kPitch + 4, kCell, kCell});
        cell->OnClick = [this, i] { ProSpeedButtonClick(i + 1); };
        cell->OnAccessibleFace = [this, i] { return ui::Image::AccessibleFace{SlotCellName(i + 1), SelectedSlot_ == i + 1}; };
    }

    GroupBox2.SetCaption(kProgramGroup);
    GroupBox2.SetBounds({192, 4, 336, 148});
    Label1.SetCaption(kPathLabel);
    Label1.SetBounds({8, 16, 200, 13});
    FilenameEdit1.SetBounds({8, 30, 320, 21});
    FilenameEdit1.SetFilter(kProgramFilter);
    FilenameEdit1.OnChange = [this] { FilenameEdit1Change(); };
    Label2.SetCaption(kDirectoryLabel);
    Label2.SetBounds({8, 56, 200, 13});
    DirectoryEdit1.SetBounds({8, 70, 320, 21});
    Label3.SetCaption(kHintLabel);
    Label3.SetBounds({8, 96, 200, 13});
    lbHint.SetBounds({8, 110, 320, 21});

    FilenameEdit1.SetLabelledBy(&Label1);
    DirectoryEdit1.SetLabelledBy(&Label2);
    lbHint.SetLabelledBy(&Label3);
    FilenameEdit2.SetLabelledBy(&Label4);
    IconBox.SetLabelledBy(&Label4);

    Label4.SetCaption(kIconLabel);
    Label4.SetBounds({8, 158, 200, 13});
    FilenameEdit2.SetBounds({8, 172, 330, 21});
    FilenameEdit2.SetFilter(kIconFilter);
    FilenameEdit2.SetPathMustExist(true);
    FilenameEdit2.SetHideReadOnly(true);
    FilenameEdit2.OnChange = [this] { FilenameEdit2Change(); };
    IconBox.SetBounds({8, 200, 0, 0});
    IconBox.SetXIcons(8);

    rgMMN.SetCaption(kRunTypeGroup);
    rgMMN.SetBounds({346, 158, 182, 72});
    rgMMN.SetItems({kRunTypes[0], kRunTypes[1], kRunTypes[2]});
    rgMMN.SetItemIndex(0);

    CorelButton1.SetCaption(kOk);
    CorelButton1.SetBounds({358, 238, 75, 25});
    CorelButton1.OnClick = [this] { CorelButton1Click(); };
    CorelButton2.SetCaption(kCancel);
    CorelButton2.SetBounds({445, 238, 75, 25});
    CorelButton2.OnClick = [this] { CorelButton2Click(); };
    // Enter and Esc, as in any dialog.
    CorelButton1.SetDefault(true);
    CorelButton2.SetCancel(true);

    // Until the first reset the cells show no mark at all.
    SetFieldsEnabled(false);
}

// IconBox is left out because it sets its own enabled state according to whether its file exists.
// OK and Cancel stay usable without a slot.
void TfmBtnOpt::SetFieldsEnabled(bool on) {
    for (ui::Control* field : std::initializer_list<ui::Control*>{&FilenameEdit1, &DirectoryEdit1, &lbHint,
                                                                  &FilenameEdit2, &rgMMN})
        field->SetEnabled(on);
}

// Slots count from 1, so 0 matches no cell and clears all the marks.
void TfmBtnOpt::ShowMarks(int checkedSlot) {
    for (int i = 0; i < kLaunchSlotCount; ++i) {
        if (i + 1 == checkedSlot)
            ProSpeedButton[static_cast<std::size_t>(i)]->SetBitmap(kCheckMark, kCheckMarkTransparent);
        else
            ProSpeedButton[static_cast<std::size_t>(i)]->SetBitmap(kEmptyMark, kEmptyMarkTransparent);
    }
}

void TfmBtnOpt::ProSpeedButtonClick(int slot) {
    // The choice changes only through OK, Cancel or the reset.
    if (SelectedSlot_ != 0) return;
    SelectedSlot_ = slot;
    // The array counts from 0, the slots from 1. The other cells keep their look, since no second
    // mark can be set before a reset.
    ProSpeedButton[static_cast<std::size_t>(slot - 1)]->SetBitmap(kCheckMark, kCheckMarkTransparent);
    SetFieldsEnabled(true);
}

// If setting FilenameEdit2 fires its own change handler, IconBox receives the name it already
// holds and returns at once, so the icons are not loaded twice.
void TfmBtnOpt::FilenameEdit1Change() {
    const std::string name = FilenameEdit1.FileName();
    IconBox.SetFileName(name);
    // The slot's icon comes from its program unless the user picks another file afterwards.
    FilenameEdit2.SetFileName(name);
}

// A new file selects icon 0, or -1 if it has none, so an icon chosen from the earlier file is
// lost.
void TfmBtnOpt::FilenameEdit2Change() { IconBox.SetFileName(FilenameEdit2.FileName()); }

void TfmBtnOpt::CorelButton1Click() {
    for (auto& cell : ProSpeedButton) cell->SetBitmap(kEmptyMark, kEmptyMarkTransparent);
    // The store is asked for at each save and may be null. Then, or with no slot chosen, nothing
    // is written, but the editor is still reset, the slots refreshed and the form closed.
    shared::SettingsStore* settings = settings_ ? settings_() : nullptr;
    if (settings && SelectedSlot_ >= 1 && SelectedSlot_ <= kLaunchSlotCount) {
        const int n = SelectedSlot_;
        const std::string iconFile = FilenameEdit2.FileName();
        settings->WriteText(SlotProgramName(n), FilenameEdit1.FileName());
        settings->WriteText(SlotHintName(n), lbHint.Text());
        settings->WriteNumber(SlotTypeName(n), rgMMN.ItemIndex());
        settings->WriteText(SlotBitmapName(n), iconFile);
        settings->WriteText(SlotPictureName(n), iconFile);
        // The index is -1 when the chosen file lists no icons, so readers of this setting have to
        // expect it.
        settings->WriteNumber(SlotIconName(n), IconBox.ItemIndex());
        settings->WriteText(SlotDirectoryName(n), DirectoryEdit1.Text());
    }
    // The reset empties the fields, so it has to follow the writes; the refresh follows them too,
    // so that it can read the new values.
    ResetEditor();
    if (refreshSlots_) refreshSlots_();
    Close();
}

// Resetting here as well lets a form shown again start with no slot chosen; the settings stay
// untouched.
void TfmBtnOpt::CorelButton2Click() {
    ResetEditor();
    Close();
}

void TfmBtnOpt::ResetEditor() {
    FilenameEdit1.SetText("");
    FilenameEdit2.SetText("");
    DirectoryEdit1.SetText("");
    lbHint.SetText("");
    // Clear drops the icons but not the list's file name, and SetFileName ignores a name equal to
    // the one held. Picking the same file again refills the list only if the emptied edits have
    // passed on an empty name through their change handlers.
    IconBox.Clear();
    // Zero lets ProSpeedButtonClick accept a choice again; the marks and the fields are brought in
    // line with it below.
    SelectedSlot_ = 0;
    ShowMarks(0);
    SetFieldsEnabled(false);
}

}  // namespace launcher

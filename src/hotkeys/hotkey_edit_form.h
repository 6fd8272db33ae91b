#pragma once
// The hotkey editor window. It is created hidden at start and owns the system-wide hotkeys
// for the whole run: the definitions (its rows) and the hotkey engine (the hotkey component,
// the dispatch table and the key sequence player). The menu item "Горячие клавиши" shows it;
// closing hides it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hotkey_definition.h"
#include "hotkey_engine.h"
#include "hotkey_error_form.h"
#include "key_sequence.h"
#include "platform/system.h"
#include "sys_hot_key.h"
#include "ui/application.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/edit.h"
#include "ui/file_dialog.h"
#include "ui/form.h"
#include "ui/list_view.h"

namespace hotkeys {

// Any program may post this to the editor window (wParam 3025) to have it shown.
inline constexpr unsigned MsgShowEditor = 3025;
// Posted by a key-sequence hotkey to the window itself (wParam 3026, lParam the hotkey number).
inline constexpr unsigned MsgSendKeys = 3026;
// Posted by the window to itself at start when a draft waits (wParam 3029).
inline constexpr unsigned MsgOfferDraft = 3029;

// The editor's texts.
inline constexpr const char* kEditorCaption = "Редактор горячих клавиш";
inline constexpr const char* kGroupCaption = "Редактирование горячих клавиш";
inline constexpr const char* kSaveQuestion = "Были произведены изменения. Записать их?";
inline constexpr const char* kInUseElsewhere = "Эта комбинация клавиш используется другим приложением.";
inline constexpr const char* kInUseCaption = "Ошибка комбинации клавиш";
// %s: the description of the definition that will not work.
inline constexpr const char* kConflictText = "Если вы продолжите работу. Кобинация клавиш '%s' не будет работать.";
inline constexpr const char* kCommandLineCaptions[] = {"Коммандная строка:", "Строка:", "Параметры:"};
inline constexpr const char* kKeySequenceQuestionHead = "Эти последовательности клавиш не будут набраны:\n";
inline constexpr const char* kKeySequenceQuestionTail = "Применить всё равно?";
// A save that failed: the file's path and the system's reason follow, each on its own line.
inline constexpr const char* kSaveFailed = "Горячие клавиши не записаны в файл";
// Asked at the start after edits were kept as a draft when the session or the program ended.
inline constexpr const char* kDraftQuestion =
    "Изменения горячих клавиш не были применены: Windows завершила сеанс или программа была закрыта "
    "установкой. Вернуть их в редактор?";
// A combination without Ctrl, Alt, Shift or Win, asked about at "Применить"; the rows follow
// the head, one a line.
inline constexpr const char* kBareKeyQuestionHead = "Эти горячие клавиши назначены без Ctrl, Alt, Shift и Win:\n";
inline constexpr const char* kBareKeyQuestionTail =
    "Такая клавиша перестанет работать во всех программах, а в окнах программ, запущенных с правами "
    "администратора, горячая клавиша не сработает. Применить всё равно?";
// Shown in the list before the keys of a row that is on but that the system refused.
inline constexpr const char* kRefusedMark = "занята: ";
inline constexpr const char* kSaveFailedKept = "Изменения остаются в редакторе; нажмите «Применить», когда файл можно будет записать.";

// What the window needs of the system and of the main window.
struct HotkeyEditContext {
    // The hotkey engine carries out every kind of action, so it takes the whole system.
    platform::System& system;
    // The main window's ShowMainWindow.
    std::function<void()> showMainWindow;
    // Tells of hotkeys the system refused and keys that did not arrive (the tray).
    Notifier notify = {};
};

class TfrmHotkeyEdit : public ui::Form {
public:
    // Its creation event loads the definitions and registers the active ones.
    TfrmHotkeyEdit(ui::Application& app, HotkeyEditContext context);
    ~TfrmHotkeyEdit() override;

    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    const std::vector<HotkeyDefinition>& Rows() const { return rows_; }
    int CurrentRow() const { return currentRow_; }
    bool Modified() const { return modified_; }
    bool Updating() const { return updating_; }
    const std::vector<std::string>& DispatchTable() const { return engine_.DispatchTable(); }
    bool CdDoorOpen() const { return engine_.CdDoorOpen(); }
    const std::string& DefinitionsPath() const { return engine_.DefinitionsPath(); }
    TKeySender& KeySender() { return engine_.KeySender(); }
    THotkeyEngine& Engine() { return engine_; }
    TfrmHotkeyError& ErrorForm() { return *frmHotkeyError_; }

    // Reads the definitions file into the rows.
    void LoadRows();
    // Rebuilds the hotkeys and the dispatch table from the definitions file.
    void RegisterDefinitions();
    void SetModified(bool value);
    void ShowEditor();

    // Edits the user made and has not applied: the rows differ from the file (the blank row of
    // an empty file, which nobody typed, is none).
    bool HasUnappliedEdits() const { return modified_ && rows_ != savedRows_; }
    // Where unapplied edits are kept when the program ends without asking (beside the
    // definitions file).
    std::string DraftPath() const { return DefinitionsPath() + ".draft"; }
    // Writes the unapplied edits to the draft; nothing is asked. False when there were none or
    // the write failed.
    bool KeepDraft();
    // Asks whether to take the draft back; Yes shows its rows in the editor, unapplied. The
    // draft is gone afterwards either way.
    void OfferDraft();

    void SysHotkeysHotKey(TSysHotKey& sender, int index);
    void RunHotkeyAction(int index);
    void ToggleCdDoor();

    ui::ListView lvHotkeys;
    ui::GroupBox grpHotkey;
    ui::Label lblDescription;
    ui::Edit edtDescription;
    ui::Label lblAction;
    ui::ComboBox cboActions;
    ui::Label lblCommandLine;
    ui::Edit edtCommandLine;
    ui::Button btnBrowse;
    ui::Edit edtKeysToSend;
    ui::ComboBox cboParams;
    ui::Label lblHotkey;
    ui::CheckBox chkCtrl;
    ui::CheckBox chkAlt;
    ui::CheckBox chkShift;
    ui::CheckBox chkWin;
    ui::ComboBox cboHotkey;
    ui::CheckBox chkActive;
    ui::Button btnNew;
    ui::Button btnDelete;
    ui::Button btnApply;
    ui::Button btnClose;
    ui::OpenFileRequest opdOpenFile;

private:
    THotkeyEngine engine_;  // the hotkeys of the whole run

public:
    TSysHotKey& SysHotkeys;  // the engine's hotkey component

    // Handlers, as the controls raise them.
    void FormCloseQuery(bool& canClose);
    void FormClose(ui::CloseAction& action);
    void lvHotkeysClick();
    void btnNewClick();
    void btnDeleteClick();
    void btnApplyClick();
    void btnCloseClick();
    void btnBrowseClick();
    void edtDescriptionChange();
    void edtCommandLineChange();
    void edtKeysToSendChange();
    void cboActionsClick();
    void cboParamsClick();
    void chkActiveClick();
    void chkCtrlClick();

protected:
    void FormCreate() override;

private:
    void LayOut();
    HotkeyDefinition& Current() { return rows_[static_cast<std::size_t>(currentRow_)]; }
    bool HasCurrent() const { return currentRow_ >= 0 && currentRow_ < static_cast<int>(rows_.size()); }
    void ShowDefinition();
    void UpdateControlsForAction();
    void RestoreCombination();
    // Saves and registers the rows; false when the user chose not to apply after all.
    bool ApplyChanges();
    bool ConfirmKeySequences();
    bool ConfirmBareKeys();
    // The row as the list shows it: its texts, and the mark of a refused combination.
    ui::ListItem ItemOf(const HotkeyDefinition& row) const;
    void ComposeAndCheck();
    bool CheckCombination(const std::string& text);
    // The current row's parameter from an edit; a text the definitions file cannot hold is
    // refused and the edit shows the stored one again.
    void TakeParameter(ui::Edit& edit);
    bool Storable(ui::Edit& edit, const std::string& stored);
    // The list shows the rows, the current one selected.
    void ShowRows();
    void SortRows();
    // Writes the rows to the definitions file; a failure is told, naming the file and the
    // system's reason, and false comes back.
    bool SaveRows();

    platform::System& system_;
    std::vector<HotkeyDefinition> rows_;
    std::vector<HotkeyDefinition> savedRows_;  // as the file holds them, once loaded or applied
    int currentRow_ = -1;
    bool modified_ = false;
    bool updating_ = false;
    std::unique_ptr<TfrmHotkeyError> frmHotkeyError_;
    // Keys without a modifier the user has already been asked about, or that the file held.
    std::set<std::string> bareKeysAccepted_;
};

}  // namespace hotkeys

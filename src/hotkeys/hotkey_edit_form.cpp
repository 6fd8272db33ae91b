#include "hotkey_edit_form.h"

#include <algorithm>
#include <numeric>

#include "base/flag_scope.h"
#include "definitions_file.h"
#include "shared/text_codec.h"

namespace hotkeys {

namespace {

constexpr const char* kBrowseTitle = "Select Program to Run";
// Captions and patterns alternate between the bars; a semicolon separates patterns that belong to
// one caption.
constexpr const char* kBrowseFilter =
    "Program Files (*.exe;*.com)|*.exe;*.com|Batch Files (*.bat)|*.bat|All Files (*.*)|*.*";

// A combination with a key and no modifier: it takes that key from every program.
bool BareKey(const HotkeyDefinition& row) {
    const Combination combination = ParseCombination(row.combination);
    return row.active == kOn && !combination.key.empty() && !combination.ctrl && !combination.alt &&
           !combination.shift && !combination.win;
}

// Fills the first occurrence only and returns the pattern unchanged when there is none. The
// inserted text is not searched again, so a description that itself contains "%s" stays as typed.
std::string Replace(std::string_view pattern, std::string_view what, const std::string& with) {
    const std::size_t at = pattern.find(what);
    if (at == std::string_view::npos) return std::string(pattern);
    // Joined from the parts: std::string::replace here draws a false -Wrestrict from GCC 12 at -O3.
    std::string text(pattern.substr(0, at));
    text += with;
    text += pattern.substr(at + what.size());
    return text;
}

}  // namespace

TfrmHotkeyEdit::TfrmHotkeyEdit(ui::Application& app, HotkeyEditContext context)
    : ui::Form(app, "TfrmHotkeyEdit"),
      lvHotkeys(this, "lvHotkeys"),
      grpHotkey(this, "grpHotkey"),
      lblDescription(&grpHotkey, "lblDescription"),
      edtDescription(&grpHotkey, "edtDescription"),
      lblAction(&grpHotkey, "lblAction"),
      cboActions(&grpHotkey, "cboActions"),
      lblCommandLine(&grpHotkey, "lblCommandLine"),
      edtCommandLine(&grpHotkey, "edtCommandLine"),
      btnBrowse(&grpHotkey, "btnBrowse"),
      edtKeysToSend(&grpHotkey, "edtKeysToSend"),
      cboParams(&grpHotkey, "cboParams"),
      lblHotkey(&grpHotkey, "lblHotkey"),
      chkCtrl(&grpHotkey, "chkCtrl"),
      chkAlt(&grpHotkey, "chkAlt"),
      chkShift(&grpHotkey, "chkShift"),
      chkWin(&grpHotkey, "chkWin"),
      cboHotkey(&grpHotkey, "cboHotkey"),
      chkActive(&grpHotkey, "chkActive"),
      btnNew(this, "btnNew"),
      btnDelete(this, "btnDelete"),
      btnApply(this, "btnApply"),
      btnClose(this, "btnClose"),
      engine_(app, context.system, std::move(context.showMainWindow),
              [this](int index) { PostMessage(MsgSendKeys, MsgSendKeys, index); }, std::move(context.notify)),
      SysHotkeys(engine_.SysHotkeys),
      system_(context.system),
      frmHotkeyError_(std::make_unique<TfrmHotkeyError>(app, this)) {
    SetCaption(kEditorCaption);
    engine_.SetCdCallbackWindow([this] {
        const ui::ControlPeer* peer = Peer();
        return peer ? reinterpret_cast<std::uintptr_t>(peer->NativeHandle()) : std::uintptr_t{0};
    });
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetStayOnTop(true);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, 542, 364});
    SetMinTrackSize(411, 244);
    LayOut();

    opdOpenFile.title = kBrowseTitle;
    opdOpenFile.filters = ui::ParseFileFilter(kBrowseFilter);
    opdOpenFile.hideReadOnly = true;
    opdOpenFile.pathMustExist = true;
    opdOpenFile.fileMustExist = true;

    lvHotkeys.OnClick = [this] { lvHotkeysClick(); };
    // The keyboard moves the selection without a click; the row it reaches is the one edited.
    lvHotkeys.OnSelectItem = [this](int, bool selected) {
        if (selected) lvHotkeysClick();
    };
    btnNew.OnClick = [this] { btnNewClick(); };
    btnDelete.OnClick = [this] { btnDeleteClick(); };
    btnApply.OnClick = [this] { btnApplyClick(); };
    btnClose.OnClick = [this] { btnCloseClick(); };
    btnBrowse.OnClick = [this] { btnBrowseClick(); };
    edtDescription.OnChange = [this] { edtDescriptionChange(); };
    edtCommandLine.OnChange = [this] { edtCommandLineChange(); };
    edtKeysToSend.OnChange = [this] { edtKeysToSendChange(); };
    cboActions.OnClick = [this] { cboActionsClick(); };
    cboParams.OnClick = [this] { cboParamsClick(); };
    chkActive.OnClick = [this] { chkActiveClick(); };
    for (ui::Control* control : std::initializer_list<ui::Control*>{&chkCtrl, &chkAlt, &chkShift, &chkWin, &cboHotkey})
        control->OnClick = [this] { chkCtrlClick(); };
    OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    OnEndSession = [this] { KeepDraft(); };

    SetTabOrder({&lvHotkeys, &edtDescription, &cboActions, &edtCommandLine, &btnBrowse, &cboParams, &chkCtrl, &chkAlt,
                 &chkShift, &chkWin, &cboHotkey, &chkActive, &edtKeysToSend, &btnNew, &btnDelete, &btnApply,
                 &btnClose});
}

TfrmHotkeyEdit::~TfrmHotkeyEdit() = default;

// Bounds at 96 DPI; the editing controls are placed inside the group.
void TfrmHotkeyEdit::LayOut() {
    lvHotkeys.SetColumns({{"Описание", 130}, {"Действие", 200}, {"Коммандная строка", 130}, {"Клавиша", 60},
                          {"Вкл/Выкл", 70}});
    lvHotkeys.SetBounds({6, 6, 530, 172});
    // The widths above cut long combinations ("Ctrl+Alt+…") and the last column lies past the
    // edge: a cut cell shows its whole text when the mouse rests on it.
    lvHotkeys.SetCellTips(true);

    grpHotkey.SetCaption(kGroupCaption);
    grpHotkey.SetBounds({6, 184, 428, 174});
    lblDescription.SetCaption("Описание :");
    lblDescription.SetBounds({8, 24, 112, 16});
    edtDescription.SetBounds({122, 20, 296, 21});
    lblAction.SetCaption("Действие :");
    lblAction.SetBounds({8, 54, 112, 16});
    cboActions.SetBounds({122, 50, 296, 21});
    lblCommandLine.SetBounds({8, 84, 112, 16});
    edtCommandLine.SetBounds({122, 80, 268, 21});
    btnBrowse.SetCaption("...");
    btnBrowse.SetBounds({394, 80, 24, 21});
    // The three parameter fields lie on top of each other; UpdateControlsForAction shows at most
    // one of them, according to the action.
    edtKeysToSend.SetBounds(edtCommandLine.Bounds());
    cboParams.SetBounds(edtCommandLine.Bounds());
    lblHotkey.SetCaption("Клавиша");
    lblHotkey.SetBounds({8, 114, 112, 16});
    chkCtrl.SetCaption("Ctrl");
    chkCtrl.SetBounds({122, 112, 46, 20});
    chkAlt.SetCaption("Alt");
    chkAlt.SetBounds({170, 112, 42, 20});
    chkShift.SetCaption("Shift");
    chkShift.SetBounds({214, 112, 52, 20});
    chkWin.SetCaption("Win");
    chkWin.SetBounds({268, 112, 44, 20});
    cboHotkey.SetBounds({316, 110, 102, 21});
    cboHotkey.SetDropDownCount(16);
    chkActive.SetCaption("Вкл/Выкл");
    chkActive.SetBounds({122, 142, 100, 20});

    btnNew.SetCaption("Новая");
    btnNew.SetBounds({444, 192, 92, 25});
    btnDelete.SetCaption("Удалить");
    btnDelete.SetBounds({444, 222, 92, 25});
    btnApply.SetCaption("Применить");
    btnApply.SetBounds({444, 252, 92, 25});
    // SetModified returns early when the flag does not change, so the button's starting state has
    // to be set here.
    btnApply.SetEnabled(false);
    btnClose.SetCaption("Закрыть");
    btnClose.SetBounds({444, 333, 92, 25});
    btnClose.SetCancel(true);  // Esc, as in any dialog
}

void TfrmHotkeyEdit::FormCreate() {
    cboActions.SetItems({kActionNames.begin(), kActionNames.end()});
    cboParams.SetItems({kParamNames.begin(), kParamNames.end()});
    cboParams.SetItemIndex(0);
    std::vector<std::string> keys;
    for (const KeyListEntry& key : kKeyList) keys.emplace_back(key.name);
    cboHotkey.SetItems(std::move(keys));
    updating_ = false;
    LoadRows();
    RegisterDefinitions();
    // Asked once the program runs, not while its windows are being made; the message needs the
    // window, which the form would otherwise get later.
    if (system_.files.FileExists(DraftPath())) {
        CreateWindowHandle();
        PostMessage(MsgOfferDraft, MsgOfferDraft);
    }
}

bool TfrmHotkeyEdit::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case MsgShowEditor:
            if (wParam == MsgShowEditor) ShowEditor();
            return true;
        case MsgSendKeys:
            if (wParam == MsgSendKeys) engine_.SendKeys(lParam);
            return true;
        case MsgOfferDraft:
            if (wParam == MsgOfferDraft) OfferDraft();
            return true;
        default: return false;
    }
}

void TfrmHotkeyEdit::ShowEditor() {
    Show();
    App().BringToFront(*this);
}

// --- the rows and the list ---

void TfrmHotkeyEdit::LoadRows() {
    const int remembered = std::max(currentRow_, 0);
    lvHotkeys.BeginUpdate();
    // A file that cannot be opened leaves the rows as they are.
    if (std::optional<std::vector<HotkeyDefinition>> loaded = LoadDefinitions(system_.files, DefinitionsPath())) {
        rows_ = std::move(*loaded);
        // The list is kept in order of the descriptions from the start, not only after an edit.
        currentRow_ = -1;
        SortRows();
        for (const HotkeyDefinition& row : rows_)
            if (BareKey(row)) bareKeysAccepted_.insert(row.combination);
    }
    if (rows_.empty()) {
        currentRow_ = -1;
        ShowRows();
        btnNewClick();
    } else {
        currentRow_ = std::min(remembered, static_cast<int>(rows_.size()) - 1);
        ShowRows();
        ShowDefinition();
        SetModified(false);
    }
    savedRows_ = rows_;
    lvHotkeys.EndUpdate();
}

bool TfrmHotkeyEdit::KeepDraft() {
    return HasUnappliedEdits() && SaveDefinitions(system_.files, DraftPath(), rows_);
}

void TfrmHotkeyEdit::OfferDraft() {
    std::optional<std::vector<HotkeyDefinition>> draft = LoadDefinitions(system_.files, DraftPath());
    if (!draft) return;
    const bool wanted = !draft->empty() && App().MessageBox(kDraftQuestion, kEditorCaption, ui::MsgButtons::YesNo,
                                                            ui::MsgIcon::Question) == ui::ModalResult::Yes;
    // Taken back, the rows are the editor's unapplied edits, asked about like any others.
    system_.files.Remove(DraftPath());
    if (!wanted || *draft == rows_) return;
    rows_ = std::move(*draft);
    currentRow_ = 0;
    SortRows();
    ShowRows();
    ShowDefinition();
    SetModified(true);
    ShowEditor();
}

void TfrmHotkeyEdit::ShowRows() {
    lvHotkeys.BeginUpdate();
    // A different count rebuilds the list. With the same count only the items that differ are
    // replaced, so a letter typed into one of 1000 rows touches a single item as long as the order
    // holds.
    if (lvHotkeys.Count() != static_cast<int>(rows_.size())) {
        lvHotkeys.Clear();
        for (const HotkeyDefinition& row : rows_) lvHotkeys.AddItem(ItemOf(row));
    } else {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            ui::ListItem item = ItemOf(rows_[i]);
            if (!(lvHotkeys.Item(static_cast<int>(i)) == item)) lvHotkeys.SetItem(static_cast<int>(i), std::move(item));
        }
    }
    // Comes after the items, because currentRow_ is a position in the new contents and Clear may
    // have emptied the old ones.
    lvHotkeys.SetItemIndex(currentRow_);
    lvHotkeys.EndUpdate();
}

ui::ListItem TfrmHotkeyEdit::ItemOf(const HotkeyDefinition& row) const {
    std::string keys = row.combination;
    // The file and the row keep the keys; only the list says that they do not work. Edits
    // since the registration are not marked: the next one tells.
    if (!modified_ && row.active == kOn) {
        for (const DefinitionRecord& refused : engine_.Refused()) {
            if (refused.description == row.description && ComposeCombination(refused.combination) == row.combination) {
                keys = kRefusedMark + keys;
                break;
            }
        }
    }
    return {row.description, {row.action, row.parameter, std::move(keys), row.active}, nullptr};
}

void TfrmHotkeyEdit::SortRows() {
    // A key typed into a description mostly leaves the order as it was: one pass tells, and the
    // sort, ten times the comparisons at 1000 rows, would give the same order.
    const auto less = [this](const HotkeyDefinition& a, const HotkeyDefinition& b) {
        return system_.collation.CompareText(a.description, b.description) < 0;
    };
    if (std::is_sorted(rows_.begin(), rows_.end(), less)) return;
    // Otherwise mostly the edited row alone is out of place: it moves to where the sort would put
    // it (after the rows it equals that stood before it), found in a few comparisons.
    if (HasCurrent()) {
        const auto old = rows_.begin() + currentRow_;
        HotkeyDefinition row = std::move(*old);
        rows_.erase(old);
        if (std::is_sorted(rows_.begin(), rows_.end(), less)) {
            const auto [first, last] = std::equal_range(rows_.begin(), rows_.end(), row, less);
            const auto at = std::clamp(rows_.begin() + currentRow_, first, last);
            currentRow_ = static_cast<int>(at - rows_.begin());
            rows_.insert(at, std::move(row));
            return;
        }
        rows_.insert(rows_.begin() + currentRow_, std::move(row));
    }
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return system_.collation.CompareText(rows_[a].description, rows_[b].description) < 0;
    });
    std::vector<HotkeyDefinition> sorted;
    sorted.reserve(rows_.size());
    int current = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (static_cast<int>(order[i]) == currentRow_) current = static_cast<int>(i);
        sorted.push_back(std::move(rows_[order[i]]));
    }
    rows_ = std::move(sorted);
    currentRow_ = current;
}

void TfrmHotkeyEdit::SetModified(bool value) {
    if (modified_ == value) return;
    modified_ = value;
    // No hotkey fires while the rows differ from the file.
    if (modified_) SysHotkeys.ClearHotKeys();
    btnApply.SetEnabled(modified_);
    if (!engine_.Refused().empty()) ShowRows();  // the marks hold only for the registered rows
}

// --- the current row into the controls ---

void TfrmHotkeyEdit::ShowDefinition() {
    if (!HasCurrent()) return;
    const base::FlagScope updating(updating_);
    const HotkeyDefinition& row = Current();
    edtDescription.SetText(row.description);
    cboActions.SetItemIndex(cboActions.IndexOf(row.action));
    switch (ActionIndexOf(row.action)) {
        case 0: edtCommandLine.SetText(row.parameter); break;
        case 1: edtKeysToSend.SetText(row.parameter); break;
        case 2: cboParams.SetItemIndex(cboParams.IndexOf(row.parameter)); break;
        default: break;  // the fields keep what they showed
    }
    UpdateControlsForAction();
    RestoreCombination();
    chkActive.SetChecked(row.active == kOn);
}

void TfrmHotkeyEdit::UpdateControlsForAction() {
    const int action = cboActions.ItemIndex();
    edtCommandLine.SetVisible(action == 0);
    btnBrowse.SetVisible(action == 0);
    edtKeysToSend.SetVisible(action == 1);
    cboParams.SetVisible(action == 2);
    lblCommandLine.SetVisible(action >= 0 && action < 3);
    // The test keeps the index inside the captions used for actions 0 to 2; the remaining actions
    // hide the label.
    if (action >= 0 && action < 3) lblCommandLine.SetCaption(kCommandLineCaptions[action]);
}

void TfrmHotkeyEdit::RestoreCombination() {
    if (!HasCurrent()) return;
    const Combination combination = ParseCombination(Current().combination);
    chkCtrl.SetChecked(combination.ctrl);
    chkAlt.SetChecked(combination.alt);
    chkShift.SetChecked(combination.shift);
    chkWin.SetChecked(combination.win);
    // A row without a key gives -1, the same value ComposeAndCheck takes to mean that no key is
    // chosen.
    cboHotkey.SetItemIndex(KeyIndexOf(combination.key));
}

// --- handlers ---

void TfrmHotkeyEdit::lvHotkeysClick() {
    if (lvHotkeys.ItemIndex() < 0) {
        // A click on empty space: the current row stays the selected one.
        lvHotkeys.SetItemIndex(currentRow_);
        return;
    }
    currentRow_ = lvHotkeys.ItemIndex();
    grpHotkey.SetCaption(kGroupCaption);
    ShowDefinition();
}

void TfrmHotkeyEdit::btnNewClick() {
    // The new row goes to the end and stays there until its description is edited, since only then
    // are the rows sorted again.
    rows_.push_back({"", std::string(kActionNames[0]), "", "", std::string(kOn)});
    currentRow_ = static_cast<int>(rows_.size()) - 1;
    ShowDefinition();
    ShowRows();
    SetModified(true);
}

void TfrmHotkeyEdit::btnDeleteClick() {
    if (!HasCurrent()) return;
    rows_.erase(rows_.begin() + currentRow_);
    // Deleting the last row puts a blank one in its place; btnNewClick also sets the modified
    // state, so this branch can return at once.
    if (rows_.empty()) {
        currentRow_ = -1;
        ShowRows();
        btnNewClick();
        return;
    }
    currentRow_ = 0;
    ShowRows();
    // Reads the selection back from the list, so ShowRows must have selected row 0 before this
    // call.
    lvHotkeysClick();
    SetModified(true);
}

void TfrmHotkeyEdit::btnApplyClick() { ApplyChanges(); }

// A save that fails (the program's folder is not the user's to write) keeps the rows modified,
// so nothing is lost and the hotkeys stay off until a save succeeds.
bool TfrmHotkeyEdit::ApplyChanges() {
    if (!ConfirmKeySequences() || !ConfirmBareKeys() || !SaveRows()) return false;
    savedRows_ = rows_;
    SetModified(false);
    RegisterDefinitions();
    return true;
}

// A sequence the notation cannot read types nothing when its hotkey is pressed: the user hears
// of it, with the place, before it is applied, and may still apply it.
bool TfrmHotkeyEdit::ConfirmKeySequences() {
    std::string problems;
    // All rows are checked, inactive ones too, and their problems are gathered into one question.
    // A row adds at most one line.
    for (const HotkeyDefinition& row : rows_) {
        if (ActionIndexOf(row.action) != 1) continue;
        const std::optional<KeySequenceProblem> problem = FindKeySequenceProblem(row.parameter);
        if (!problem) continue;
        problems += "«" + row.description + "»: " + KeySequenceProblemText(*problem) + "\n";
    }
    if (problems.empty()) return true;
    // Only Yes lets the apply go on; any other result counts as a refusal.
    return App().MessageBox(kKeySequenceQuestionHead + problems + kKeySequenceQuestionTail, kEditorCaption,
                            ui::MsgButtons::YesNo, ui::MsgIcon::Warning) == ui::ModalResult::Yes;
}

// A key without a modifier is the user's to choose, but it stops reaching every other program
// and does nothing in an elevated window: asked once for each such key.
bool TfrmHotkeyEdit::ConfirmBareKeys() {
    std::string rows;
    std::vector<std::string> asked;
    for (const HotkeyDefinition& row : rows_) {
        if (!BareKey(row) || bareKeysAccepted_.contains(row.combination)) continue;
        rows += "«" + row.description + "»: " + row.combination + "\n";
        asked.push_back(row.combination);
    }
    if (rows.empty()) return true;
    if (App().MessageBox(kBareKeyQuestionHead + rows + kBareKeyQuestionTail, kEditorCaption, ui::MsgButtons::YesNo,
                         ui::MsgIcon::Warning) != ui::ModalResult::Yes)
        return false;
    bareKeysAccepted_.insert(asked.begin(), asked.end());
    return true;
}

bool TfrmHotkeyEdit::SaveRows() {
    if (SaveDefinitions(system_.files, DefinitionsPath(), rows_)) return true;
    std::string text = std::string(kSaveFailed) + "\n" + DefinitionsPath() + "\n\n";
    if (const std::string reason = system_.files.LastFailure(); !reason.empty()) text += reason + "\n\n";
    App().MessageBox(text + kSaveFailedKept, kEditorCaption, ui::MsgButtons::Ok, ui::MsgIcon::Stop);
    return false;
}

void TfrmHotkeyEdit::btnCloseClick() { Close(); }

void TfrmHotkeyEdit::btnBrowseClick() {
    // A cancelled dialog leaves the field alone. updating_ is not set here, so TakeParameter
    // treats a chosen path like typed text.
    if (const std::optional<std::string> path = App().OpenFileDialog(opdOpenFile)) edtCommandLine.SetText(*path);
}

bool TfrmHotkeyEdit::Storable(ui::Edit& edit, const std::string& stored) {
    if (shared::FitsCp1251(edit.Text())) return true;
    // The definitions file keeps Windows-1251: the text would be saved with "?" in its place.
    {
        const base::FlagScope updating(updating_);
        edit.SetText(stored);
    }
    App().MessageBox(shared::kCp1251Refusal, kEditorCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    return false;
}

void TfrmHotkeyEdit::edtDescriptionChange() {
    if (!HasCurrent() || updating_) return;
    if (!Storable(edtDescription, Current().description)) return;
    Current().description = edtDescription.Text();
    // Sorting must come before ShowRows: it updates currentRow_, which ShowRows then selects, so
    // the edited row stays current even when a letter moves it.
    SortRows();
    ShowRows();
    SetModified(true);
}

// Serves both text fields, because the command line and the key sequence are kept in the same
// member of the row; the row's action tells which one it is.
void TfrmHotkeyEdit::TakeParameter(ui::Edit& edit) {
    if (!HasCurrent() || updating_) return;
    if (!Storable(edit, Current().parameter)) return;
    Current().parameter = edit.Text();
    ShowRows();
    SetModified(true);
}

void TfrmHotkeyEdit::edtCommandLineChange() { TakeParameter(edtCommandLine); }
void TfrmHotkeyEdit::edtKeysToSendChange() { TakeParameter(edtKeysToSend); }

void TfrmHotkeyEdit::chkActiveClick() {
    if (!HasCurrent() || updating_) return;
    Current().active = chkActive.Checked() ? kOn : kOff;
    ShowRows();
    SetModified(true);
}

void TfrmHotkeyEdit::cboActionsClick() {
    // Compares with the row instead of testing updating_: picking the action the row already has
    // changes nothing and does not mark the rows modified.
    if (!HasCurrent() || cboActions.Text() == Current().action) return;
    HotkeyDefinition& row = Current();
    row.action = cboActions.Text();
    // The new action's field gives the parameter as it stands now, whichever row filled it.
    switch (cboActions.ItemIndex()) {
        case 0: row.parameter = edtCommandLine.Text(); break;
        case 1: row.parameter = edtKeysToSend.Text(); break;
        case 2: row.parameter = cboParams.Text(); break;
        // Actions 3 and 4 take no parameter, and EncodeDefinitions writes none for them.
        default: row.parameter.clear(); break;
    }
    ShowRows();
    SetModified(true);
    UpdateControlsForAction();
}

void TfrmHotkeyEdit::cboParamsClick() {
    if (!HasCurrent() || cboParams.Text() == Current().parameter) return;
    Current().parameter = cboParams.Text();
    ShowRows();
    SetModified(true);
}

void TfrmHotkeyEdit::chkCtrlClick() { ComposeAndCheck(); }

void TfrmHotkeyEdit::ComposeAndCheck() {
    if (!HasCurrent() || updating_) return;
    // Without a key there is no combination yet: the boxes wait, as the user set them, for one.
    if (cboHotkey.ItemIndex() < 0) return;
    const std::string text =
        ComposeCombination(chkCtrl.Checked(), chkAlt.Checked(), chkShift.Checked(), chkWin.Checked(), cboHotkey.Text());
    // The row takes the text only after the check. A refusal sets the boxes and the key back to
    // what the row still holds.
    if (CheckCombination(text)) {
        Current().combination = text;
        ShowRows();
        SetModified(true);
    } else {
        RestoreCombination();
    }
}

// Decides in two steps whether the current row may take the combination. An active row with the
// same text is put to the user, and OK accepts the duplicate without trying to register it.
// Without such a row, a trial registration shows whether the system grants the hotkey.
bool TfrmHotkeyEdit::CheckCombination(const std::string& text) {
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        if (i == currentRow_) continue;
        const HotkeyDefinition& other = rows_[static_cast<std::size_t>(i)];
        // Inactive rows may share a combination, so they raise no question.
        if (other.combination != text || other.active != kOn) continue;
        // Registration goes in list order, so the later of the two rows is the one left without its hotkey.
        const HotkeyDefinition& silenced = rows_[static_cast<std::size_t>(std::max(i, currentRow_))];
        frmHotkeyError_->lblEntry.SetCaption(other.description);
        frmHotkeyError_->lblDescription.SetCaption(Replace(kConflictText, "%s", silenced.description));
        return frmHotkeyError_->ShowModal() == ui::ModalResult::Ok;
    }
    const HotKeyOf hotKey = HotKeyOfCombination(text);
    // The result is copied before the trial entry is deleted. Deleting by the last index relies on
    // AddHotKey putting its entry at the end, even when the registration failed.
    const bool registered = SysHotkeys.AddHotKey(hotKey.key, hotKey.modifiers).Registered;
    SysHotkeys.DeleteHotKey(SysHotkeys.HotKeyCount() - 1);
    if (!registered)
        App().MessageBox(kInUseElsewhere, kInUseCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    return registered;
}

void TfrmHotkeyEdit::FormCloseQuery(bool& canClose) {
    if (!modified_) return;
    switch (App().MessageBox(kSaveQuestion, kEditorCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question)) {
        case ui::ModalResult::Yes:
            // A refused question or a failed save keeps the window open with the edits in it.
            if (!ApplyChanges()) canClose = false;
            break;
        case ui::ModalResult::No:
            // The edits are dropped by reading the file again. Registering follows because the
            // first edit had cleared the hotkeys.
            SetModified(false);
            LoadRows();
            RegisterDefinitions();
            break;
        default: canClose = false; break;
    }
}

// Hiding keeps the form and its engine alive, so MsgShowEditor can bring the window back.
void TfrmHotkeyEdit::FormClose(ui::CloseAction& action) { action = ui::CloseAction::Hide; }

void TfrmHotkeyEdit::RegisterDefinitions() {
    engine_.RegisterDefinitions();
    ShowRows();  // the marks of refused combinations
}
void TfrmHotkeyEdit::SysHotkeysHotKey(TSysHotKey& sender, int index) { engine_.SysHotkeysHotKey(sender, index); }
void TfrmHotkeyEdit::RunHotkeyAction(int index) { engine_.RunHotkeyAction(index); }
void TfrmHotkeyEdit::ToggleCdDoor() { engine_.ToggleCdDoor(); }

}  // namespace hotkeys

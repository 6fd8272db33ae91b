#include "hotkey_edit_form.h"

#include <algorithm>

#include "definitions_file.h"

namespace hotkeys {

TfrmHotkeyEdit::TfrmHotkeyEdit(ui::Application& app, platform::System& system, std::function<void()> showMainWindow)
    : ui::Form(app, "TfrmHotkeyEdit"),
      SysHotkeys(system.hotkeys),
      system_(system),
      showMainWindow_(std::move(showMainWindow)),
      definitionsPath_(DefinitionsFileName(system.module.ProgramFileName())),
      keySender_(system.keyboard, app) {
    SetCaption("Редактор горячих клавиш");
    SetBorderStyle(ui::BorderStyle::Single);
    SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
    SetStayOnTop(true);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetBounds({0, 0, 542, 364});

    SysHotkeys.SetActive(true);
    SysHotkeys.OnHotKey = [this](TSysHotKey& sender, int index) { SysHotkeysHotKey(sender, index); };
    SysHotkeys.Loaded();
    FormCreate();
}

TfrmHotkeyEdit::~TfrmHotkeyEdit() = default;

void TfrmHotkeyEdit::FormCreate() {
    dispatchTable_.clear();
    LoadRows();
    RegisterDefinitions();
}

bool TfrmHotkeyEdit::HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case MsgShowEditor:
            if (wParam == MsgShowEditor) Show();
            return true;
        case MsgSendKeys:
            if (wParam == MsgSendKeys) SendKeys(lParam);
            return true;
        default: return false;
    }
}

void TfrmHotkeyEdit::LoadRows() {
    const int remembered = std::max(currentRow_, 0);
    // A file that cannot be opened leaves the rows as they are.
    if (std::optional<std::vector<HotkeyDefinition>> loaded = LoadDefinitions(system_.files, definitionsPath_))
        rows_ = std::move(*loaded);
    if (rows_.empty()) {
        currentRow_ = -1;
        btnNewClick();
        return;
    }
    currentRow_ = std::min(remembered, static_cast<int>(rows_.size()) - 1);
    SetModified(false);
}

bool TfrmHotkeyEdit::SaveRows() { return SaveDefinitions(system_.files, definitionsPath_, rows_); }

void TfrmHotkeyEdit::RegisterDefinitions() {
    const std::optional<std::string> bytes = system_.files.ReadWhole(definitionsPath_);
    if (!bytes) return;  // nothing registered, nothing cleared
    dispatchTable_.clear();
    SysHotkeys.ClearHotKeys();
    for (const DefinitionRecord& record : DecodeDefinitionRecords(*bytes)) {
        if (!record.active || (record.action <= 1 && record.parameter.empty())) continue;
        dispatchTable_.push_back(std::to_string(record.action) + "=" + record.parameter);
        const HotKeyOf hotKey = HotKeyOfCombination(record.combination);
        SysHotkeys.AddHotKey(hotKey.key, hotKey.modifiers);
    }
}

void TfrmHotkeyEdit::SetModified(bool value) {
    if (modified_ == value) return;
    modified_ = value;
    // No hotkey fires while the rows differ from the file.
    if (modified_) SysHotkeys.ClearHotKeys();
}

void TfrmHotkeyEdit::btnNewClick() {
    rows_.push_back({"", std::string(kActionNames[0]), "", "", std::string(kOn)});
    currentRow_ = static_cast<int>(rows_.size()) - 1;
    SetModified(true);
}

void TfrmHotkeyEdit::SysHotkeysHotKey(TSysHotKey&, int index) { RunHotkeyAction(index); }

void TfrmHotkeyEdit::RunHotkeyAction(int index) {
    if (index < 0 || index >= static_cast<int>(dispatchTable_.size())) return;
    const std::string entry = dispatchTable_[static_cast<std::size_t>(index)];
    // Only the form digit, "=", parameter is carried out; a damaged file's entries do nothing.
    if (entry.size() < 2 || entry[1] != '=' || entry[0] < '0' || entry[0] > '4') return;
    const std::string parameter = entry.substr(2);
    try {
        switch (entry[0]) {
            case '0': system_.exec.WinExec(parameter, platform::kSwShow); break;
            case '1': PostMessage(MsgSendKeys, MsgSendKeys, index); break;
            case '2': {
                if (parameter.size() != 1 || parameter[0] < '0' || parameter[0] > '2') return;
                system_.session.EnableShutdownPrivilege();
                system_.session.ExitWindowsEx(kExitFlags[static_cast<std::size_t>(parameter[0] - '0')], 0);
                break;
            }
            case '3':
                if (showMainWindow_) showMainWindow_();
                break;
            case '4': ToggleCdDoor(); break;
        }
    } catch (...) {
        // Hotkey actions fail silently.
    }
}

void TfrmHotkeyEdit::SendKeys(std::intptr_t index) {
    if (index < 0 || index >= static_cast<std::intptr_t>(dispatchTable_.size())) return;
    const std::string& entry = dispatchTable_[static_cast<std::size_t>(index)];
    if (entry.size() < 2) return;
    keySender_.PlayKeySequence(std::string_view(entry).substr(2));  // the result is not looked at
}

void TfrmHotkeyEdit::ToggleCdDoor() {
    // The mark records what was last asked for, not the drive's state, and flips regardless.
    system_.mci.SendString(cdDoorOpen_ ? kCdDoorClosed : kCdDoorOpen);
    cdDoorOpen_ = !cdDoorOpen_;
}

}  // namespace hotkeys

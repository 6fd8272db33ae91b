#pragma once
// The hotkey editor window. It is created hidden at start and owns the system-wide hotkeys
// for the whole run: the definitions (its rows), the hotkey component, the dispatch table
// and the key sequence player.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hotkey_definition.h"
#include "key_sequence.h"
#include "platform/system.h"
#include "sys_hot_key.h"
#include "ui/application.h"
#include "ui/form.h"

namespace hotkeys {

// Any program may post this to the editor window (wParam 3025) to have it shown.
inline constexpr unsigned MsgShowEditor = 3025;
// Posted by a key-sequence hotkey to the window itself (wParam 3026, lParam the hotkey number).
inline constexpr unsigned MsgSendKeys = 3026;

// The flags of ExitWindowsEx by parameter index: Shutdown, Log off, Reboot.
inline constexpr std::array<unsigned, 3> kExitFlags = {1, 0, 2};

inline constexpr const char* kCdDoorOpen = "Set cdaudio door open wait";
inline constexpr const char* kCdDoorClosed = "Set cdaudio door closed wait";

class TfrmHotkeyEdit : public ui::Form {
public:
    // Loads the definitions and registers the active ones; `showMainWindow` is the main
    // window's ShowMainWindow.
    TfrmHotkeyEdit(ui::Application& app, platform::System& system, std::function<void()> showMainWindow);
    ~TfrmHotkeyEdit() override;

    bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

    const std::vector<HotkeyDefinition>& Rows() const { return rows_; }
    int CurrentRow() const { return currentRow_; }
    bool Modified() const { return modified_; }
    const std::vector<std::string>& DispatchTable() const { return dispatchTable_; }
    bool CdDoorOpen() const { return cdDoorOpen_; }
    const std::string& DefinitionsPath() const { return definitionsPath_; }
    TKeySender& KeySender() { return keySender_; }

    // Reads the definitions file into the rows.
    void LoadRows();
    // Writes the rows to the definitions file (SaveDefinitions); false when it failed.
    bool SaveRows();
    // Rebuilds the hotkeys and the dispatch table from the definitions file.
    void RegisterDefinitions();
    void SetModified(bool value);
    void btnNewClick();

    void SysHotkeysHotKey(TSysHotKey& sender, int index);
    void RunHotkeyAction(int index);
    void ToggleCdDoor();

    TSysHotKey SysHotkeys;

private:
    void FormCreate();
    void SendKeys(std::intptr_t index);

    platform::System& system_;
    std::function<void()> showMainWindow_;
    std::string definitionsPath_;
    std::vector<HotkeyDefinition> rows_;
    int currentRow_ = -1;
    bool modified_ = false;
    std::vector<std::string> dispatchTable_;
    bool cdDoorOpen_ = false;
    TKeySender keySender_;
};

}  // namespace hotkeys

#pragma once
// The hotkey machinery of the run: the hotkey component, the dispatch table that the
// registration builds from the definitions file, the key sequence player and the actions a
// pressed hotkey carries out. The hotkey editor window owns it; it needs no window itself.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "definitions_file.h"
#include "key_sequence.h"
#include "platform/system.h"
#include "sys_hot_key.h"
#include "ui/application.h"

namespace hotkeys {

// The flags of ExitWindowsEx by parameter index: Shutdown, Log off, Reboot.
inline constexpr std::array<unsigned, 3> kExitFlags = {1, 0, 2};

inline constexpr const char* kCdDoorOpen = "Set cdaudio door open wait";
inline constexpr const char* kCdDoorClosed = "Set cdaudio door closed wait";

// A hotkey the system refused, told in a tray notification: %1 its description, %2 its keys.
inline constexpr const char* kRefusedTitle = "Горячая клавиша не работает";
inline constexpr const char* kRefusedText =
    "«%1»: комбинацию %2 заняла другая программа. Остальные горячие клавиши работают.";

// Tells the user something in a tray notification: title and text.
using Notifier = std::function<void(const std::string& title, const std::string& text)>;

class THotkeyEngine {
public:
    // `showMainWindow` is the main window's ShowMainWindow; `postSendKeys` posts the key-sequence
    // hotkey's number to the editor window, which hands it back to SendKeys once the hotkey's own
    // keys have been handled.
    // `notify` tells of hotkeys refused by the system and of keys that did not arrive.
    THotkeyEngine(ui::Application& app, platform::System& system, std::function<void()> showMainWindow,
                  std::function<void(int)> postSendKeys, Notifier notify = {});
    THotkeyEngine(const THotkeyEngine&) = delete;
    THotkeyEngine& operator=(const THotkeyEngine&) = delete;

    const std::vector<std::string>& DispatchTable() const { return dispatchTable_; }
    bool CdDoorOpen() const { return cdDoorOpen_; }
    const std::string& DefinitionsPath() const { return definitionsPath_; }
    TKeySender& KeySender() { return keySender_; }
    // The definitions that are on but whose combination the system refused at the last
    // registration, in file order.
    const std::vector<DefinitionRecord>& Refused() const { return refused_; }

    // Rebuilds the hotkeys and the dispatch table from the definitions file.
    void RegisterDefinitions();
    void SysHotkeysHotKey(TSysHotKey& sender, int index);
    void RunHotkeyAction(int index);
    // Plays the key sequence of dispatch table entry `index`.
    void SendKeys(std::intptr_t index);
    // Sends the CD door's command on the worker, one command at a time in the order pressed.
    void ToggleCdDoor();
    // The window named to MCI as the callback window of the CD door's commands (an HWND, 0
    // for none): the editor's own.
    void SetCdCallbackWindow(std::function<std::uintptr_t()> window) { cdCallbackWindow_ = std::move(window); }

    TSysHotKey SysHotkeys;

private:
    platform::System& system_;
    std::function<void()> showMainWindow_;
    std::function<void(int)> postSendKeys_;
    std::string definitionsPath_;
    std::vector<std::string> dispatchTable_;
    Notifier notify_;
    std::vector<DefinitionRecord> refused_;
    std::set<std::pair<std::string, std::string>> told_;  // description and keys, once per run
    bool cdDoorOpen_ = false;
    TKeySender keySender_;
    std::function<std::uintptr_t()> cdCallbackWindow_;
    std::deque<const char*> cdCommands_;
    bool cdSending_ = false;
    platform::AnswerToken token_;

    void SendNextCdCommand();
};

}  // namespace hotkeys

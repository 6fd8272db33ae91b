#include "hotkey_engine.h"

#include "base/quietly.h"
#include "definitions_file.h"

namespace hotkeys {

THotkeyEngine::THotkeyEngine(ui::Application& app, platform::System& system, std::function<void()> showMainWindow,
                             std::function<void(int)> postSendKeys, Notifier notify)
    : SysHotkeys(system.hotkeys),
      system_(system),
      showMainWindow_(std::move(showMainWindow)),
      postSendKeys_(std::move(postSendKeys)),
      definitionsPath_(DefinitionsFileName(system.module.ProgramFileName())),
      notify_(std::move(notify)),
      keySender_(system.keyboard, app) {
    keySender_.OnUndelivered = [this](const std::string& title, const std::string& text) {
        if (notify_) notify_(title, text);
    };
    SysHotkeys.SetActive(true);
    SysHotkeys.OnHotKey = [this](TSysHotKey& sender, int index) { SysHotkeysHotKey(sender, index); };
    SysHotkeys.Loaded();
}

void THotkeyEngine::RegisterDefinitions() {
    const std::optional<std::string> bytes = system_.files.ReadWhole(definitionsPath_);
    if (!bytes) return;  // nothing registered, nothing cleared
    dispatchTable_.clear();
    refused_.clear();
    SysHotkeys.ClearHotKeys();
    for (const DefinitionRecord& record : DecodeDefinitionRecords(*bytes)) {
        if (!record.active || (record.action <= 1 && record.parameter.empty())) continue;
        dispatchTable_.push_back(std::to_string(record.action) + "=" + record.parameter);
        const HotKeyOf hotKey = HotKeyOfCombination(record.combination);
        // A definition without a key is not handed to the system, so nothing refused it.
        if (!SysHotkeys.AddHotKey(hotKey.key, hotKey.modifiers).Registered && hotKey.key != 0) refused_.push_back(record);
    }
    for (const DefinitionRecord& record : refused_) {
        const std::string keys = ComposeCombination(record.combination);
        if (!told_.insert({record.description, keys}).second || !notify_) continue;
        std::string text = kRefusedText;
        text.replace(text.find("%2"), 2, keys);
        text.replace(text.find("%1"), 2, record.description);
        notify_(kRefusedTitle, text);
    }
}

void THotkeyEngine::SysHotkeysHotKey(TSysHotKey&, int index) { RunHotkeyAction(index); }

void THotkeyEngine::RunHotkeyAction(int index) {
    if (index < 0 || index >= static_cast<int>(dispatchTable_.size())) return;
    const std::string entry = dispatchTable_[static_cast<std::size_t>(index)];
    // Only the form digit, "=", parameter is carried out; a damaged file's entries do nothing.
    if (entry.size() < 2 || entry[1] != '=' || entry[0] < '0' || entry[0] > '4') return;
    const std::string parameter = entry.substr(2);
    // Hotkey actions fail silently.
    base::RunQuietly([&] {
        switch (entry[0]) {
            case '0': system_.exec.WinExec(parameter, platform::kSwShow); break;
            case '1': postSendKeys_(index); break;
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
    });
}

// The table may have been rebuilt since the index was posted, so the range is checked again. For
// the entry "1=^c" the player gets "^c".
void THotkeyEngine::SendKeys(std::intptr_t index) {
    if (index < 0 || index >= static_cast<std::intptr_t>(dispatchTable_.size())) return;
    const std::string& entry = dispatchTable_[static_cast<std::size_t>(index)];
    if (entry.size() < 2) return;
    keySender_.PlayKeySequence(std::string_view(entry).substr(2));  // the result is not looked at
}

void THotkeyEngine::ToggleCdDoor() {
    // The mark records what was last asked for, not the drive's state, and flips regardless.
    cdCommands_.push_back(cdDoorOpen_ ? kCdDoorClosed : kCdDoorOpen);
    cdDoorOpen_ = !cdDoorOpen_;
    if (!cdSending_) SendNextCdCommand();
}

void THotkeyEngine::SendNextCdCommand() {
    // The "wait" commands return when the door has moved: seconds, so never on this thread. A
    // press while the door moves goes after it, so open and close never race.
    if (cdCommands_.empty()) {
        cdSending_ = false;
        return;
    }
    cdSending_ = true;
    const char* command = cdCommands_.front();
    cdCommands_.pop_front();
    const std::uintptr_t window = cdCallbackWindow_ ? cdCallbackWindow_() : 0;
    system_.worker.Post([&mci = system_.mci, command, window] { mci.SendString(command, window); },
                        token_.Guard([this] { SendNextCdCommand(); }));
}

}  // namespace hotkeys

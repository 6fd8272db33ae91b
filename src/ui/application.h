#pragma once
// The application object: title, message boxes, the error box, modal loops, timers and
// termination. With a backend these are the real ones; without (unit tests) it plays a
// scripted desktop: message boxes and modal windows answer through scripts that may let
// time pass, and timers fire when a test advances the clock.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend.h"
#include "icon.h"

namespace ui {

class Form;
class Timer;

// The error box's text: a full stop is added when the text is not empty and its last
// character sorts above ".".
std::string ErrorBoxText(const std::string& message);

class Application {
public:
    explicit Application(Backend* backend = nullptr);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Backend* GetBackend() const { return backend_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form* form) { mainForm_ = form; }

    ModalResult MessageBox(const MessageBoxRequest& request);
    ModalResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons = MsgButtons::Ok,
                           MsgIcon icon = MsgIcon::None);
    // The platform's confirmation box: title "Confirm", question icon, Yes (default) and No;
    // Esc answers No.
    ModalResult Confirm(const std::string& text);
    // A plain message with the application title and an OK button.
    void ShowMessage(const std::string& text);
    // The application's error box: the title, the stop icon and OK.
    void ShowException(const std::string& message);
    // The open-file dialog and the folder browser: the chosen path, or nothing when cancelled.
    std::optional<std::string> OpenFileDialog(const OpenFileRequest& request);
    std::optional<std::string> BrowseForFolder(const FolderRequest& request);
    // Runs a command, event or timer handler; what it raises is shown in the error box and
    // the program goes on.
    void Dispatch(const std::function<void()>& action);

    // Asks the message loop to end (a posted quit request).
    void Terminate();
    bool Terminated() const { return terminated_; }
    void Minimize();
    void HideTaskbarEntry();
    void BringToFront();
    Icon ProgramIcon();

    void Run();
    void RunModal(Form& form);
    void ProcessMessages();
    void PostMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    // --- the scripted desktop (no backend) ---
    using MessageBoxScript = std::function<ModalResult(const MessageBoxRequest&)>;
    void ScriptMessageBoxes(MessageBoxScript script) { messageBoxScript_ = std::move(script); }
    const std::vector<MessageBoxRequest>& MessageBoxLog() const { return messageBoxLog_; }
    void ClearMessageBoxLog() { messageBoxLog_.clear(); }
    // File dialogs answer through these (unscripted, they are cancelled).
    using OpenFileScript = std::function<std::optional<std::string>(const OpenFileRequest&)>;
    void ScriptOpenFile(OpenFileScript script) { openFileScript_ = std::move(script); }
    const std::vector<OpenFileRequest>& OpenFileLog() const { return openFileLog_; }
    using FolderScript = std::function<std::optional<std::string>(const FolderRequest&)>;
    void ScriptBrowseForFolder(FolderScript script) { folderScript_ = std::move(script); }
    const std::vector<FolderRequest>& FolderLog() const { return folderLog_; }
    using ModalScript = std::function<void(Form&)>;
    void ScriptModal(ModalScript script) { modalScript_ = std::move(script); }
    // Lets the given milliseconds pass, firing due timers in time order.
    void AdvanceTime(std::uint64_t milliseconds);
    std::uint64_t ElapsedTime() const { return now_; }
    int MinimizeCount() const { return minimizeCount_; }
    bool TaskbarEntryHidden() const { return taskbarHidden_; }
    Form* BroughtToFront() const { return broughtToFront_; }

    // --- kept by the timers themselves ---
    void TimerChanged(Timer& timer);
    void TimerGone(Timer& timer);

private:
    struct ScriptedTimer {
        Timer* timer;
        std::uint64_t dueAt;
    };
    struct PostedMessage {
        Form* form;
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };

    Backend* backend_;
    std::string title_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    MessageBoxScript messageBoxScript_;
    std::vector<MessageBoxRequest> messageBoxLog_;
    ModalScript modalScript_;
    OpenFileScript openFileScript_;
    std::vector<OpenFileRequest> openFileLog_;
    FolderScript folderScript_;
    std::vector<FolderRequest> folderLog_;
    std::uint64_t now_ = 0;
    std::vector<ScriptedTimer> timers_;
    std::deque<PostedMessage> posted_;
    int minimizeCount_ = 0;
    bool taskbarHidden_ = false;
    Form* broughtToFront_ = nullptr;
};

}  // namespace ui

#pragma once
// The desktop of the headless tests: message boxes, file dialogs and modal windows answer
// through scripts (unscripted, a box takes its default button, a dialog is cancelled and a
// modal window returns at once) and are logged; posted messages wait for ProcessMessages;
// timers fire when the test lets time pass. There is no notification area and no peer, unless
// a test asks for one: then the tray icon's notifications show in its log.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/tray_icon.h"

namespace testing_support {

class ScriptedDesktop final : public ui::Desktop {
public:
    using MessageBoxScript = std::function<ui::ModalResult(const ui::MessageBoxRequest&)>;
    using OpenFileScript = std::function<std::optional<std::string>(const ui::OpenFileRequest&)>;
    using FolderScript = std::function<std::optional<std::string>(const ui::FolderRequest&)>;
    using ModalScript = std::function<void(ui::Form&)>;

    void ScriptMessageBoxes(MessageBoxScript script) { messageBoxScript_ = std::move(script); }
    // Refers to the live log, which later boxes extend and ClearMessageBoxLog empties; copy it to
    // keep an earlier state.
    const std::vector<ui::MessageBoxRequest>& MessageBoxLog() const { return messageBoxLog_; }
    void ClearMessageBoxLog() { messageBoxLog_.clear(); }
    void ScriptOpenFile(OpenFileScript script) { openFileScript_ = std::move(script); }
    const std::vector<ui::OpenFileRequest>& OpenFileLog() const { return openFileLog_; }
    void ScriptBrowseForFolder(FolderScript script) { folderScript_ = std::move(script); }
    const std::vector<ui::FolderRequest>& FolderLog() const { return folderLog_; }
    void ScriptModal(ModalScript script) { modalScript_ = std::move(script); }
    // Lets the given milliseconds pass, firing due timers in time order.
    void AdvanceTime(std::uint64_t milliseconds);
    // Simulated milliseconds since construction, untouched by real time.
    std::uint64_t ElapsedTime() const { return now_; }
    int MinimizeCount() const { return minimizeCount_; }
    bool TaskbarEntryHidden() const { return taskbarHidden_; }
    // The form last brought to the front, or null if there was none; the pointer isn't owning.
    ui::Form* BroughtToFront() const { return broughtToFront_; }

    // ui::Desktop
    void SetTitle(const std::string&) override {}
    std::unique_ptr<ui::TimerPeer> CreateTimerPeer(ui::Timer& timer) override;
    std::unique_ptr<ui::TrayPeer> CreateTrayPeer(ui::TrayIcon& tray) override;
    // A notification area whose icons show their notifications in order (NotificationLog) and
    // refuse them while `refuseNotifications` is set.
    void EnableNotificationArea() { notificationArea_ = true; }
    const std::vector<ui::TrayNotification>& NotificationLog() const { return notificationLog_; }
    bool refuseNotifications = false;
    ui::ModalResult ShowMessageBox(const ui::MessageBoxRequest& request) override;
    void RunModal(ui::Form& form) override {
        if (modalScript_) modalScript_(form);
    }
    void Run(ui::Form&) override { ProcessMessages(); }
    void ProcessMessages() override;
    void PostQuit() override {}
    void PostFormMessage(ui::Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        posted_.push_back({&form, message, wParam, lParam});
    }
    void Minimize() override { ++minimizeCount_; }
    void HideTaskbarEntry() override { taskbarHidden_ = true; }
    void BringToFront(ui::Form& form) override { broughtToFront_ = &form; }
    void Popup(ui::PopupMenu&, int, int) override {}
    ui::Icon ProgramIcon() override { return {}; }
    bool HighContrast() const override { return highContrast_; }
    void SetHighContrast(bool on) { highContrast_ = on; }
    std::optional<std::string> OpenFileDialog(const ui::OpenFileRequest& request) override;
    std::optional<std::string> BrowseForFolder(const ui::FolderRequest& request) override;

private:
    class TimerPeer;
    class TrayPeer;
    struct ScheduledTimer {
        ui::Timer* timer;
        // A point on the now_ clock, not a remaining time: an interval of 500 started at 200 gives
        // 700.
        std::uint64_t dueAt;
    };
    struct PostedMessage {
        ui::Form* form;
        unsigned message;
        std::uintptr_t wParam;
        std::intptr_t lParam;
    };
    void Schedule(ui::Timer& timer);
    void Forget(ui::Timer& timer);

    MessageBoxScript messageBoxScript_;
    std::vector<ui::MessageBoxRequest> messageBoxLog_;
    ModalScript modalScript_;
    OpenFileScript openFileScript_;
    std::vector<ui::OpenFileRequest> openFileLog_;
    FolderScript folderScript_;
    std::vector<ui::FolderRequest> folderLog_;
    std::uint64_t now_ = 0;
    std::vector<ScheduledTimer> timers_;
    std::deque<PostedMessage> posted_;
    int minimizeCount_ = 0;
    bool taskbarHidden_ = false;
    ui::Form* broughtToFront_ = nullptr;
    bool notificationArea_ = false;
    std::vector<ui::TrayNotification> notificationLog_;
    bool highContrast_ = false;
};

namespace detail {
// A base class rather than a member of ScriptedApplication, because bases are built in the order
// listed and before members. The desktop thus exists before ui::Application receives a reference
// to it, and is destroyed after it.
struct ScriptedDesktopHolder {
    ScriptedDesktop desktop;
};
}  // namespace detail

// An application on a scripted desktop of its own, with the desktop's script and log at hand.
class ScriptedApplication : private detail::ScriptedDesktopHolder, public ui::Application {
public:
    ScriptedApplication() : ui::Application(desktop) {}

    ScriptedDesktop& Scripted() { return desktop; }
    void ScriptMessageBoxes(ScriptedDesktop::MessageBoxScript script) { desktop.ScriptMessageBoxes(std::move(script)); }
    const std::vector<ui::MessageBoxRequest>& MessageBoxLog() const { return desktop.MessageBoxLog(); }
    void ClearMessageBoxLog() { desktop.ClearMessageBoxLog(); }
    void ScriptOpenFile(ScriptedDesktop::OpenFileScript script) { desktop.ScriptOpenFile(std::move(script)); }
    const std::vector<ui::OpenFileRequest>& OpenFileLog() const { return desktop.OpenFileLog(); }
    void ScriptBrowseForFolder(ScriptedDesktop::FolderScript script) { desktop.ScriptBrowseForFolder(std::move(script)); }
    const std::vector<ui::FolderRequest>& FolderLog() const { return desktop.FolderLog(); }
    void ScriptModal(ScriptedDesktop::ModalScript script) { desktop.ScriptModal(std::move(script)); }
    void AdvanceTime(std::uint64_t milliseconds) { desktop.AdvanceTime(milliseconds); }
    std::uint64_t ElapsedTime() const { return desktop.ElapsedTime(); }
    int MinimizeCount() const { return desktop.MinimizeCount(); }
    bool TaskbarEntryHidden() const { return desktop.TaskbarEntryHidden(); }
    ui::Form* BroughtToFront() const { return desktop.BroughtToFront(); }
    void EnableNotificationArea() { desktop.EnableNotificationArea(); }
    const std::vector<ui::TrayNotification>& NotificationLog() const { return desktop.NotificationLog(); }
};

}  // namespace testing_support

#pragma once
// What the kit asks of the desktop it runs on: message boxes, message loops, the file
// dialogs, timers, the notification-area icon, pop-up menus and the taskbar entry. The
// program runs on the Win32 desktop; the unit tests on a scripted one of their own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "file_dialog.h"
#include "icon.h"
#include "types.h"

namespace ui {

class Form;
class PopupMenu;
class Timer;
class TrayIcon;

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    virtual void Changed() = 0;  // interval or enabled
};

struct TrayNotification;

class TrayPeer {
public:
    virtual ~TrayPeer() = default;
    virtual void Changed() = 0;  // active, icon or hint
    // Shows the notification beside the icon in place of any other; false when the system
    // refused it. The peer tells the icon when it has gone (TrayIcon::NotificationGone).
    virtual bool ShowNotification(const TrayNotification& notification) = 0;
};

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Stop, Question, Warning, Information };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;      // 0-based position among the buttons
    bool escapeAnswersNo = false;  // a Yes/No box that Esc answers with No
};

class Desktop {
public:
    virtual ~Desktop() = default;

    virtual void SetTitle(const std::string& title) = 0;
    // A timer's peer fires it (Timer::Tick) while it runs; the tray icon's shows it. A desktop
    // without a notification area gives no tray peer.
    virtual std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) = 0;
    virtual std::unique_ptr<TrayPeer> CreateTrayPeer(TrayIcon& tray) = 0;

    virtual ModalResult ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Runs a nested message loop until the form has a modal result or is hidden.
    virtual void RunModal(Form& form) = 0;
    // Runs the main message loop until the main form closes or a quit request arrives.
    virtual void Run(Form& mainForm) = 0;
    virtual void ProcessMessages() = 0;
    virtual void PostQuit() = 0;
    virtual void PostFormMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

    virtual void Minimize() = 0;
    virtual void HideTaskbarEntry() = 0;
    virtual void BringToFront(Form& form) = 0;
    virtual void Popup(PopupMenu& menu, int screenX, int screenY) = 0;
    virtual Icon ProgramIcon() = 0;
    // Whether the user asked for a high-contrast theme: controls that draw themselves then take
    // the system's colours instead of their own. Asked at every repaint.
    virtual bool HighContrast() const { return false; }

    // The system's open-file dialog and folder browser, modal; the chosen path, or nothing
    // when cancelled.
    virtual std::optional<std::string> OpenFileDialog(const OpenFileRequest& request) = 0;
    virtual std::optional<std::string> BrowseForFolder(const FolderRequest& request) = 0;
};

}  // namespace ui

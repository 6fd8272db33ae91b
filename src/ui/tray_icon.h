#pragma once
// The notification-area icon. The backend puts it back after the taskbar is recreated. It also
// shows notifications beside the icon, one at a time, in the order they were asked for. Without
// an icon of its own it shows the program's, at the notification area's size.
#include <deque>
#include <optional>
#include <string>

#include "control.h"
#include "desktop.h"
#include "icon.h"
#include "timer.h"

namespace ui {

class PopupMenu;

enum class NotifyKind { Info, Warning, Error };

struct TrayNotification {
    std::string title;
    std::string text;
    NotifyKind kind = NotifyKind::Info;
    bool operator==(const TrayNotification&) const = default;
};

// What the system's notification holds, in UTF-16 units; longer texts are cut to it.
inline constexpr std::size_t kNotificationTitleLimit = 63;
inline constexpr std::size_t kNotificationTextLimit = 255;
// The longest a notification holds the queue when the system never says it has gone.
inline constexpr unsigned kNotificationLimit = 15000;

class TrayIcon {
public:
    explicit TrayIcon(Application& app);
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;
    ~TrayIcon();

    Application& App() { return app_; }
    bool Active() const { return active_; }
    void SetActive(bool active);
    const Icon& GetIcon() const { return icon_; }
    void SetIcon(Icon icon);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

    // Opened by a right-click on the icon.
    PopupMenu* GetPopupMenu() const { return popupMenu_; }
    void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

    // A single click, or Enter or Space on the icon chosen by keyboard.
    NotifyEvent OnClick;
    void Click();
    NotifyEvent OnDblClick;
    void DblClick();
    // The user asked for the icon's menu (a right-click, Shift+F10 or the menu key) at this
    // screen position: its menu opens there.
    void ContextMenu(int screenX, int screenY);

    // Queues a notification; it shows once the ones before it have gone, while the icon is
    // active. One equal to a notification already showing or waiting is not queued again.
    void Notify(std::string title, std::string text, NotifyKind kind = NotifyKind::Info);
    const std::optional<TrayNotification>& ShowingNotification() const { return showing_; }
    const std::deque<TrayNotification>& QueuedNotifications() const { return queued_; }
    // The peer reports that the notification showing has gone (closed, clicked or timed out).
    void NotificationGone();

private:
    void Changed();
    void ShowNext();

    Application& app_;
    bool active_ = false;
    Icon icon_;
    std::string hint_;
    PopupMenu* popupMenu_ = nullptr;
    std::optional<TrayNotification> showing_;
    std::deque<TrayNotification> queued_;
    Timer notificationLimit_;
    std::unique_ptr<TrayPeer> peer_;
};

}  // namespace ui

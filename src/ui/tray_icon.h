#pragma once
// The notification-area icon. The backend puts it back after the taskbar is recreated.
#include <string>

#include "control.h"
#include "icon.h"

namespace ui {

class TrayIcon {
public:
    explicit TrayIcon(Application& app) : app_(app) {}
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

    NotifyEvent OnDblClick;
    void DblClick();

private:
    void Changed();

    Application& app_;
    bool active_ = false;
    Icon icon_;
    std::string hint_;
    std::unique_ptr<TrayPeer> peer_;
};

}  // namespace ui

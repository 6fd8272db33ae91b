#pragma once
// The notification-area icon. The backend puts it back after the taskbar is recreated.
#include <string>

#include "control.h"
#include "desktop.h"
#include "icon.h"

namespace ui {

class PopupMenu;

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

    // Opened by a right-click on the icon.
    PopupMenu* GetPopupMenu() const { return popupMenu_; }
    void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }

    NotifyEvent OnDblClick;
    void DblClick();
    // The user right-clicked the icon at this screen position: its menu opens there.
    void ContextMenu(int screenX, int screenY);

private:
    void Changed();

    Application& app_;
    bool active_ = false;
    Icon icon_;
    std::string hint_;
    PopupMenu* popupMenu_ = nullptr;
    std::unique_ptr<TrayPeer> peer_;
};

}  // namespace ui

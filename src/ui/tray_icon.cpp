#include "tray_icon.h"

#include <algorithm>

#include "application.h"
#include "base/utf8.h"
#include "menu.h"

namespace ui {

namespace {

// The leading characters of `text` that fit in `units` UTF-16 units.
std::string CutToUnits(const std::string& text, std::size_t units) {
    if (base::Utf16Length(text) <= units) return text;
    std::size_t pos = 0;
    std::size_t used = 0;
    while (pos < text.size()) {
        const std::size_t next = base::NextCharacter(text, pos);
        const std::size_t width = base::Utf16Length(std::string_view(text).substr(pos, next - pos));
        if (used + width > units) break;
        used += width;
        pos = next;
    }
    return text.substr(0, pos);
}

}  // namespace

TrayIcon::TrayIcon(Application& app) : app_(app), notificationLimit_(app, "TrayNotification", kNotificationLimit, false) {
    notificationLimit_.OnTimer = [this] { NotificationGone(); };
}

TrayIcon::~TrayIcon() { peer_.reset(); }

void TrayIcon::Changed() {
    if (!peer_ && active_) {
        peer_ = app_.GetDesktop().CreateTrayPeer(*this);
    }
    if (peer_) peer_->Changed();
    // An icon taken away takes its notification along.
    if (!active_ && showing_) {
        showing_.reset();
        notificationLimit_.SetEnabled(false);
    }
    ShowNext();
}

void TrayIcon::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Changed();
}

void TrayIcon::SetIcon(Icon icon) {
    icon_ = std::move(icon);
    Changed();
}

void TrayIcon::SetHint(const std::string& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    Changed();
}

void TrayIcon::Click() {
    if (OnClick) app_.Dispatch(OnClick);
}

void TrayIcon::DblClick() {
    if (OnDblClick) app_.Dispatch(OnDblClick);
}

void TrayIcon::ContextMenu(int screenX, int screenY) {
    if (popupMenu_) popupMenu_->Popup(screenX, screenY);
}

void TrayIcon::Notify(std::string title, std::string text, NotifyKind kind) {
    TrayNotification notification{CutToUnits(title, kNotificationTitleLimit), CutToUnits(text, kNotificationTextLimit),
                                  kind};
    if (showing_ == notification || std::find(queued_.begin(), queued_.end(), notification) != queued_.end()) return;
    queued_.push_back(std::move(notification));
    ShowNext();
}

void TrayIcon::NotificationGone() {
    if (!showing_) return;
    showing_.reset();
    notificationLimit_.SetEnabled(false);
    ShowNext();
}

void TrayIcon::ShowNext() {
    if (showing_ || queued_.empty() || !active_ || !peer_) return;
    if (!peer_->ShowNotification(queued_.front())) return;  // tried again at the next change
    showing_ = std::move(queued_.front());
    queued_.pop_front();
    notificationLimit_.SetEnabled(true);
}

}  // namespace ui

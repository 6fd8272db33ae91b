/*
 * Creates the native icon on the first activation and passes later changes to it; deactivating
 * keeps the peer and only notifies it.
 */
#include "tray_icon.h"

#include "application.h"
#include "menu.h"

namespace ui {

TrayIcon::~TrayIcon() { peer_.reset(); }

void TrayIcon::Changed() {
    // An icon or hint set before the first activation is only stored here.
    if (!peer_ && active_) {
        peer_ = app_.GetDesktop().CreateTrayPeer(*this);
    }
    if (peer_) peer_->Changed();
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

void TrayIcon::DblClick() {
    if (OnDblClick) app_.Dispatch(OnDblClick);
}

void TrayIcon::ContextMenu(int screenX, int screenY) {
    if (popupMenu_) popupMenu_->Popup(screenX, screenY);
}

}  // namespace ui

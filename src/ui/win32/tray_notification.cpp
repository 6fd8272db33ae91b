#include "tray_notification.h"

#include <shellapi.h>

#include <string>

#include "platform/win32/wide.h"
#include "ui/tray_icon.h"

namespace ui::win32 {

namespace {

// How long the system is asked to show one; it keeps it longer while the user is away.
constexpr UINT kShowFor = 10000;

DWORD InfoFlags(NotifyKind kind) {
    switch (kind) {
        case NotifyKind::Warning: return NIIF_WARNING;
        case NotifyKind::Error: return NIIF_ERROR;
        case NotifyKind::Info: break;
    }
    return NIIF_INFO;
}

}  // namespace

bool ShowTrayNotification(HWND window, UINT id, const TrayNotification& notification) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = id;
    // Version 4 takes the standard tip away from an icon modified without NIF_SHOWTIP.
    data.uFlags = NIF_INFO | NIF_SHOWTIP;
    data.uTimeout = kShowFor;
    data.dwInfoFlags = InfoFlags(notification.kind);
    const std::wstring title = platform::win32::Widen(notification.title);
    const std::wstring text = platform::win32::Widen(notification.text);
    lstrcpynW(data.szInfoTitle, title.c_str(), static_cast<int>(std::size(data.szInfoTitle)));
    // An empty text would take the shown notification away instead.
    lstrcpynW(data.szInfo, text.empty() ? L" " : text.c_str(), static_cast<int>(std::size(data.szInfo)));
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

bool TrayNotificationGone(LPARAM event) {
    switch (LOWORD(event)) {
        case NIN_BALLOONHIDE:
        case NIN_BALLOONTIMEOUT:
        case NIN_BALLOONUSERCLICK: return true;
        default: return false;
    }
}

}  // namespace ui::win32

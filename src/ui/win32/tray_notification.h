#pragma once
// Notifications beside the tray icon, on the system's balloon (NIF_INFO): shown one at a
// time by the tray icon's peer, which hears from the system when each has gone.
#include <windows.h>

namespace ui {
struct TrayNotification;
}

namespace ui::win32 {

// Shows `notification` on the icon `id` of `window`, replacing any shown before; false when
// the system refused it.
bool ShowTrayNotification(HWND window, UINT id, const TrayNotification& notification);
// Whether the icon's callback event says its notification has gone: timed out, closed by the
// user, clicked, or taken away by the system.
bool TrayNotificationGone(LPARAM event);

}  // namespace ui::win32

#pragma once
// The Win32 desktop of the widget kit: the taskbar window, message loops, message boxes,
// timers, pop-up menus and the notification-area icon. The controls' native peers come from
// the peer factory of peers.h.
#include <memory>

#include "ui/desktop.h"

namespace ui::win32 {

// Registers the window classes and creates the application's taskbar window.
std::unique_ptr<ui::Desktop> CreateWin32Desktop();

}  // namespace ui::win32

#pragma once
// The Win32 backend of the widget kit: real windows, message loops, message boxes, timers
// and the notification-area icon.
#include <memory>

#include "ui/backend.h"

namespace ui::win32 {

// Registers the window classes and creates the application's taskbar window.
std::unique_ptr<ui::Backend> CreateWin32Backend();

}  // namespace ui::win32

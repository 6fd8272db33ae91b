#pragma once
// The Win32 desktop, its peer factory and an application on them, wired as the program wires
// them: one for the whole test or benchmark executable, made at its first use.
#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ui/application.h"
#include "ui/control.h"
#include "ui/win32/peers.h"
#include "ui/win32/win32_desktop.h"

namespace testing_support {

class Win32App {
public:
    Win32App() : peers_(desktop_), app_(desktop_, &peers_) {}
    Win32App(const Win32App&) = delete;
    Win32App& operator=(const Win32App&) = delete;

    ui::Application& App() { return app_; }
    ui::win32::Win32Desktop& Desktop() { return desktop_; }

private:
    ui::win32::Win32Desktop desktop_;
    ui::win32::Win32PeerFactory peers_;
    ui::Application app_;
};

inline Win32App& TheWin32App() {
    static Win32App app;
    return app;
}

// The executable's application on the Win32 desktop.
inline ui::Application& Win32Application() { return TheWin32App().App(); }

// A control's native window.
inline HWND Hwnd(ui::Control& control) { return static_cast<HWND>(control.Peer()->NativeHandle()); }

// Serves the application's messages until `done` holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 3000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Win32Application().ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace testing_support

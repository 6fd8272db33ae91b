#pragma once
// The Win32 desktop, its peer factory and an application on them, wired as the program wires
// them: one for the whole test or benchmark executable, made at its first use.
#include "ui/application.h"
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

}  // namespace testing_support

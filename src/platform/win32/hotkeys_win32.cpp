// The hotkey component's hidden window (message-only): RegisterHotKey binds combinations to
// it, and it passes WM_HOTKEY and WM_DESTROY on.
#include <windows.h>

#include "base/quietly.h"
#include "handles.h"
#include "window_link.h"
#include "win32_system.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"DalvorenHotkeyWindow";

class Win32HotkeyWindow : public HotkeyWindow {
public:
    explicit Win32HotkeyWindow(HotkeyWindowEvents events) : events_(std::move(events)) {}
    ~Win32HotkeyWindow() override { window_.reset(); }  // WM_DESTROY arrives while we still exist

    bool Create() {
        static const ATOM atom = RegisterHelperClass(kClassName, WindowProc);
        if (!atom) return false;
        // Message-only: the system posts WM_HOTKEY to it all the same, and unlike a hidden
        // top-level window it costs the start no window on the display (under Wine an X window).
        window_.reset(CreateLinkedWindow(this, 0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleW(nullptr)));
        return static_cast<bool>(window_);
    }

    bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) override {
        // The `::` picks the system function over the member of the same name. The system binds a
        // hotkey only to a window of the calling thread, so call this on the thread that ran
        // Create.
        return ::RegisterHotKey(window_.get(), id, modifiers, virtualKey) != FALSE;
    }
    bool UnregisterHotKey(int id) override { return ::UnregisterHotKey(window_.get(), id) != FALSE; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<Win32HotkeyWindow*>(LinkedObject(window, message, lParam));
        if (self) {
            if (message == WM_HOTKEY) {
                base::RunQuietly([&] {
                    if (self->events_.onHotKey) self->events_.onHotKey(static_cast<std::uintptr_t>(wParam));
                });
                return 0;
            }
            if (message == WM_DESTROY) {
                UnlinkWindow(window);
                base::RunQuietly([&] {
                    if (self->events_.onDestroy) self->events_.onDestroy();
                });
            }
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // Either function may be empty; WindowProc tests each before calling it.
    HotkeyWindowEvents events_;
    UniqueWindow window_;
};

class Win32Hotkeys : public Hotkeys {
public:
    std::unique_ptr<HotkeyWindow> CreateHotkeyWindow(HotkeyWindowEvents events) override {
        auto window = std::make_unique<Win32HotkeyWindow>(std::move(events));
        if (!window->Create()) return nullptr;
        return window;
    }
};

}  // namespace

std::unique_ptr<Hotkeys> CreateHotkeys() { return std::make_unique<Win32Hotkeys>(); }

}  // namespace platform::win32

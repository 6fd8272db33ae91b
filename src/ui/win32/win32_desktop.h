#pragma once
// The Win32 desktop of the widget kit: the program's instance and icons, the taskbar window,
// message loops, message boxes, timers, pop-up menus and the notification-area icon. It owns
// all of that; the peer factory of peers.h is given it and makes the controls' native peers on
// it, so nothing of the backend lives in process globals.
#include <windows.h>
// The kit has members of these names; the backend calls the wide functions by their own names.
#undef MessageBox
#undef PostMessage

#include <map>
#include <memory>

#include "platform/win32/handles.h"
#include "ui/desktop.h"

namespace ui::win32 {

class SecondBeat;
class TimerPeerImpl;
class TrayPeerImpl;

class Win32Desktop final : public ui::Desktop {
public:
    // Registers the taskbar window's class and creates the taskbar window.
    Win32Desktop();
    ~Win32Desktop() override;
    Win32Desktop(const Win32Desktop&) = delete;
    Win32Desktop& operator=(const Win32Desktop&) = delete;

    HINSTANCE Instance() const { return instance_; }
    // The taskbar entry: a window of no size that owns every form.
    HWND TaskbarWindow() const { return taskbarWindow_.get(); }
    // The program's icon in the system's two sizes, shared (never destroyed): the class icon of
    // the taskbar window and of every form.
    HICON BigIcon() const { return bigIcon_; }
    HICON SmallIcon() const { return smallIcon_; }
    // The program's icon at the notification area's size for the system's DPI, loaded at first
    // use and again after the taskbar is recreated.
    HICON NotificationAreaIcon();
    // The program's icon drawn for a DPI (ICON_BIG or ICON_SMALL), shared: the caption of a
    // window on a monitor of another DPI than the system's.
    HICON ProgramIconAt(int dpi, bool small);

    // The DPI the system gives a program that is not per-monitor aware, and at which the
    // taskbar window and the notification area's icon stand.
    int SystemDpi() const { return systemDpi_; }
    // The DPI of the monitor a window is on (the system DPI where the system knows only one).
    int WindowDpi(HWND window) const;

    void SetTitle(const std::string& title) override;
    std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) override;
    std::unique_ptr<TrayPeer> CreateTrayPeer(TrayIcon& tray) override;
    ModalResult ShowMessageBox(const MessageBoxRequest& request) override;
    void RunModal(Form& form) override;
    void Run(Form& mainForm) override;
    void ProcessMessages() override;
    void PostQuit() override;
    void PostFormMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    void Minimize() override;
    void HideTaskbarEntry() override;
    void BringToFront(Form& form) override;
    void Popup(PopupMenu& menu, int screenX, int screenY) override;
    Icon ProgramIcon() override;
    bool HighContrast() const override;
    std::optional<std::string> OpenFileDialog(const OpenFileRequest& request) override;
    std::optional<std::string> BrowseForFolder(const FolderRequest& request) override;

private:
    friend class TimerPeerImpl;
    friend class TrayPeerImpl;

    // The taskbar window is linked to its desktop like every kit window to its peer; it handles
    // the timers, the tray icon's notifications and Explorer's restart.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND DialogOwner() const;

    HINSTANCE instance_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::map<std::pair<int, bool>, HICON> iconsAtDpi_;
    int systemDpi_ = 96;
    UINT taskbarCreated_ = 0;  // Explorer's broadcast after it restarts
    // Timers of the kit, by the number their system timer carries.
    std::map<UINT_PTR, Timer*> timers_;
    UINT_PTR nextTimerId_ = 1;
    std::unique_ptr<SecondBeat> beat_;
    TrayPeerImpl* tray_ = nullptr;  // the one notification-area icon
    platform::win32::UniqueIcon trayIcon_;
    platform::win32::UniqueWindow taskbarWindow_;
};

}  // namespace ui::win32

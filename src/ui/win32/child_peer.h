#pragma once
// The base of the native peers. Every kit window (form or control) is linked to its peer at
// WM_NCCREATE and served by one window procedure that runs the peer's handler inside the
// application's error boundary. Controls of system classes (EDIT, BUTTON, SysListView32, ...)
// are created from superclasses of our own, so they are linked the same way.
#include <optional>

#include "base/flag_scope.h"
#include "win32_desktop.h"
#include "win32_internal.h"
// After <windows.h>, which win32_internal.h brings.
#include <commctrl.h>

namespace ui::win32 {

class WindowPeer : public ControlPeer {
public:
    explicit WindowPeer(Win32Desktop& desktop) : desktop_(desktop) {}
    virtual Control& Owner() = 0;
    // The window procedure's work for this window; what a peer does not handle goes to
    // DefaultProc.
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    HWND Window() const { return hwnd_; }
    void* NativeHandle() const override { return hwnd_; }
    // The tooltip window that shows the hints of the controls inside this window (a form's).
    virtual HWND HintWindow() const { return nullptr; }
    // The window procedure names the window at its first message, which may come before
    // CreateWindowExW has returned.
    void Bind(HWND window) {
        if (!hwnd_) hwnd_ = window;
    }

    // The DPI the window is drawn at: its form's, which is that of the monitor it is on.
    virtual int Dpi() const = 0;
    // The form moved to a monitor of another DPI: bounds, fonts, icons and pictures are
    // scaled from the design again.
    virtual void DpiChanged() {}

protected:
    int Scaled(int designed) const { return ui::win32::Scaled(designed, Dpi()); }
    RECT ScaledBounds(const Control& control) const { return ui::win32::ScaledBounds(control, Dpi()); }
    HFONT FontFor(const Font& font) const { return ui::win32::FontFor(font, Dpi()); }

    // The procedure of the window's class before we took it over (DefWindowProcW for ours).
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Ends the link and destroys the window; peers call it in their destructors.
    void DestroyNative();
    Win32Desktop& Desktop() const { return desktop_; }

    platform::win32::UniqueWindow window_;

private:
    Win32Desktop& desktop_;
    HWND hwnd_ = nullptr;
};

// The window procedure of every kit window.
LRESULT CALLBACK KitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Registers (once) the superclass of a system window class ("Dalvoren" + its name; the
// system's RealGetWindowClass still names the base class), or, when systemClass is null, our
// own plain class of the given name, and gives the name.
const wchar_t* KitClass(HINSTANCE instance, const wchar_t* systemClass, const wchar_t* ownClass = nullptr);

// What a peer writes to its native window comes back as notifications that are no user's
// doing. A peer writes inside a Writing() scope, which ends on every way out (an exception
// included) and restores what an outer scope had set, and reports a notification only when
// it is not an Echo().
class EchoGuard {
public:
    using Scope = base::FlagScope;

    Scope Writing() { return Scope(writing_); }
    bool Echo() const { return writing_; }

private:
    bool writing_ = false;
};

class ChildPeer : public WindowPeer {
public:
    ChildPeer(Win32Desktop& desktop, Control& control) : WindowPeer(desktop), control_(control) {}
    ~ChildPeer() override;

    Control& Owner() override { return control_; }
    int Dpi() const override;
    void DpiChanged() override;
    void Update(Property what) override;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Notifications its native parent reflects to the child that sent them (ReflectToChild).
    // Nothing means the default.
    virtual std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // Creates the native window: a system class (superclassed), or our own class of the given
    // name that draws itself through PaintContent and reports clicks.
    void Create(const wchar_t* systemClass, DWORD style, DWORD exStyle = 0);
    void CreateOwn(const wchar_t* ownClass, DWORD style = 0, DWORD exStyle = 0);
    // The part of Update that differs between kinds; true when handled.
    virtual bool UpdateKind(Property) { return false; }
    // Drawing of our own classes. An error raised here is reported once; the control is then
    // drawn empty, so the error box is not reopened by every repaint.
    virtual void PaintContent(HDC dc, const RECT& client);
    // Whether the kit's click rules apply (our own classes): a click is a press and release of
    // the left button on the control; the second click of a double-click is no click.
    bool OwnClass() const { return ownClass_; }
    void PlaceWindow();
    // The window the control's window is a child of: its parent control's.
    virtual HWND NativeParent() const;
    // Where the window goes in its native parent: the control's scaled bounds, unless a kind
    // needs more room for its content at this DPI.
    virtual RECT PlacedRect() const { return ScaledBounds(control_); }
    void UpdateHint();
    // Whether the focus is on this window or inside it.
    bool HoldsFocus() const;
    // To the next tab stop after the control (after its last part, a window beside it, if given).
    void PassFocusOn(HWND lastPart = nullptr);

    Control& control_;

private:
    void Create(const wchar_t* systemClass, DWORD style, DWORD exStyle, const wchar_t* ownClass);
    HWND Tooltip() const;
    TOOLINFOW ToolInfo(std::wstring& text) const;
    void RemoveHint();
    LRESULT Paint();

    bool ownClass_ = false;
    bool hasTool_ = false;
    bool paintErrorReported_ = false;
    bool pressed_ = false;
};

// A self-drawn control the keyboard presses as a button (a picture cell, a flat button): the
// dialog manager takes it for a push button, so Enter clicks it through a reflected BN_CLICKED,
// and Space presses it at the key's press and clicks it at the release. A kind keeps and shows
// the pressed state.
class PressablePeer : public ChildPeer {
public:
    using ChildPeer::ChildPeer;
    std::optional<LRESULT> Reflect(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Whether the keyboard may press it now.
    virtual bool Pressable() const { return true; }
    virtual bool Pressed() const = 0;
    virtual void SetPressed(bool pressed) = 0;
    // Handles Space: 0 for the release that clicked; nothing otherwise (the default goes on).
    std::optional<LRESULT> SpaceKey(UINT message, WPARAM wParam);
};

// The child peer of a native window of ours, or null. A plain system window that is part of a
// control (a field's browse button) names its control's peer in this property.
ChildPeer* ChildPeerOf(HWND window);
inline constexpr wchar_t kPartOfProperty[] = L"Dalvoren.PartOf";

// What every kit window that holds native children (forms and containers) does with the
// notifications its children send it: WM_COMMAND from a control, WM_NOTIFY, WM_HSCROLL,
// WM_VSCROLL, WM_DRAWITEM, WM_MEASUREITEM and WM_CTLCOLOR* go to the sending child's peer;
// static texts and buttons get the face colour where their peer does not answer. Nothing means
// the message is not one of these (or is the parent's own: menus, accelerators).
std::optional<LRESULT> ReflectToChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam);

// A window of a form took the focus (by key, by mouse or from the program): the form's push
// buttons show the default frame as the dialog manager shows it (form_peer.cpp).
void FocusMovedTo(HWND focus);

}  // namespace ui::win32

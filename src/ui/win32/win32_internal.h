#pragma once
// Shared by the backend's sources: window messages of our own, the link from a native window
// to its control, geometry at the display's DPI, fonts and colours. What the desktop owns (the
// instance, the taskbar window, the icons) the peers ask of the desktop their factory was given.
#include <windows.h>
// The kit has members of these names; the backend calls the wide functions by their own names.
#undef MessageBox
#undef PostMessage

#include <memory>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "platform/win32/window_link.h"
#include "ui/application.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/list_diff.h"
#include "ui/menu.h"

namespace ui::win32 {

using platform::win32::Narrow;
using platform::win32::Widen;

// Private messages of the backend, above everything a form handles itself.
enum PrivateMessage : UINT {
    WM_DALVOREN_TRAY = WM_APP + 1,
    WM_DALVOREN_HINTS = WM_APP + 2,  // a form is on screen: time to set up its hints
};

inline constexpr const wchar_t* kApplicationClass = L"TApplication";
// Child controls get numbers above the dialog manager's IDOK … IDHELP.
inline constexpr int kFirstControlId = 1000;

// The control a kit window stands for (null for windows that are not ours).
Control* ControlOf(HWND window);
HWND WindowOf(Control& control);

// Brings a list box's lines to the model's by row (DiffRows): a new list is one reset and an add
// per line, one changed line one edit; then selects the model's line. `shown` is what the window
// shows, and is updated. While more than one line changes the window does not redraw, and it
// keeps its top line; true when that was so (the caller repaints).
bool SyncListBoxRows(HWND window, std::vector<std::string>& shown, const std::vector<std::string>& items,
                     int itemIndex);

// The kit's bounds are designed at 96 DPI; on screen each window scales them to its own DPI,
// that of the monitor it is on (peers ask their window's, WindowPeer::Dpi).
int Scaled(int designed, int dpi);
// A control's rectangle in its parent's window, scaled (every control that has children has a
// window of its own).
RECT ScaledBounds(const Control& control, int dpi);
// A system metric at a DPI, where the system can say it; else the system DPI's, scaled.
int MetricForDpi(int index, int dpi);
// The outer rectangle of a window of that client rectangle and styles at a DPI.
void AdjustForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi);

// An icon drawn at another size than the one it came in: the image of that size where the icon
// was loaded from resources that hold one (so it stays sharp at every DPI), else the icon
// scaled. The copy is kept until the icon or the size changes.
class SizedIcon {
public:
    HICON At(HICON icon, int width, int height);
    void Forget() { copy_.reset(); source_ = nullptr; }

private:
    HICON source_ = nullptr;
    SIZE size_{};
    platform::win32::UniqueIcon copy_;
};

COLORREF ToColorRef(Color color);
// colors::Warning as the system shows it now, and as it shows it with high contrast on or off.
COLORREF WarningColorRef();
COLORREF WarningColorRef(bool highContrast);
HFONT FontFor(const Font& font, int dpi);
HBRUSH FaceBrush();

// Loads the common controls on first need (tooltips, and the list views, sliders and pages of
// later windows). Loading them costs more than the rest of the start under some systems, so the
// main window shows first and its hints follow a moment later.
bool EnsureCommonControls();

// Builds a native menu from a kit menu's items: a bar for a main menu, a pop-up otherwise.
HMENU BuildMenu(const MenuItem& root, bool bar);

// Keyboard handling shared by every message loop: key preview and the dialog keys.
bool PreTranslate(MSG& message);

}  // namespace ui::win32

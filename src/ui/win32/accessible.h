#pragma once
// Screen readers and the kit's self-drawn controls: the system's own proxy of the window's
// client area, with the control's name and role in place of a plain client area's.
#include <windows.h>
#include <oleacc.h>

#include <functional>
#include <string>

namespace ui::win32 {

// The answer to WM_GETOBJECT for a window of ours that draws itself: a proxy for OBJID_CLIENT
// whose name and role come from the window's control at each question; nothing for other
// objects (the caller passes those to the default procedure).
bool AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, LRESULT& result);
// That proxy (one reference for the caller), or null for a window without a role of its own.
IAccessible* NewControlAccessible(HWND window);

// For a system control that the system names wrongly (a field whose label draws itself, a
// browse button that shows "..."): the system's proxy with the given name, asked at each question.
using AccessibleNameSource = std::function<std::string()>;
bool AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleNameSource name, LRESULT& result);
IAccessible* NewNamedAccessible(HWND window, AccessibleNameSource name);

}  // namespace ui::win32

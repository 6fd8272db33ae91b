#pragma once
// The one link from a native window to the object behind it, for every window the program
// creates (forms, controls, hidden windows). The creator passes the object as the creation
// parameter; the link is made at WM_NCCREATE and undone at WM_NCDESTROY. The few messages a
// top-level window gets before WM_NCCREATE (WM_GETMINMAXINFO) reach the object that is being
// created on this thread, so no message of the window's life is lost.
// The link is kept in the process, not as a window property: it is read at every message, and
// under Wine each property read is a round trip to the window server (about 0.1 ms, which made
// filling a list of 1000 lines cost 0.1 s). A window's procedure runs on the thread that made
// the window, so each thread keeps the links of its own windows.
#include <windows.h>

#include <unordered_map>

namespace platform::win32 {

namespace detail {
inline thread_local void* creatingObject = nullptr;
inline std::unordered_map<HWND, void*>& Links() {
    static thread_local std::unordered_map<HWND, void*> links;
    return links;
}
inline void* Linked(HWND window) {
    const auto found = Links().find(window);
    return found != Links().end() ? found->second : nullptr;
}
}  // namespace detail

// Creates a window whose procedure calls LinkedObject; the object receives every message.
inline HWND CreateLinkedWindow(void* object, DWORD exStyle, const wchar_t* className, const wchar_t* title,
                               DWORD style, int x, int y, int width, int height, HWND parent, HMENU menuOrId,
                               HINSTANCE instance) {
    void* const outer = detail::creatingObject;
    detail::creatingObject = object;
    HWND window = CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, menuOrId, instance,
                                  object);
    detail::creatingObject = outer;
    return window;
}

// Registers the class of a helper window (hidden or message-only): no look, only its procedure.
inline ATOM RegisterHelperClass(const wchar_t* className, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    return RegisterClassExW(&windowClass);
}

// Called first in a window procedure: the window's object, or null for a window that has none
// (or no longer has one).
inline void* LinkedObject(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        void* object = reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams;
        if (object) detail::Links()[window] = object;
        return object;
    }
    void* object = detail::Linked(window);
    if (!object && message == WM_GETMINMAXINFO) return detail::creatingObject;
    if (message == WM_NCDESTROY) detail::Links().erase(window);
    return object;
}

// Ends the link early: an object that goes away before its window calls this first.
inline void UnlinkWindow(HWND window) {
    if (window) detail::Links().erase(window);
}

template <typename T>
T* LinkedAs(HWND window) {
    return static_cast<T*>(detail::Linked(window));
}

}  // namespace platform::win32

// e2e_menu_probe.dll: reads a window's menu bar, and checks its layout, from inside the process
// that owns it. Wine keeps menu items and GDI objects (a control's font) in the owning process,
// so another process cannot use them; e2e_driver loads this library into the target with a
// WH_CALLWNDPROC hook on the window's thread.

#include "menu_probe.h"

#include <string>

namespace {

// Walks the menu depth first, so an item's record comes before those of its submenu; the caller
// starts at depth 0. For an invalid handle the count is -1 and the loop adds nothing.
void AppendItems(HMENU menu, int depth, std::wstring& out) {
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    wchar_t caption[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_STRING | MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID;
    info.dwTypeData = caption;
    // In and out: the call overwrites cch with the caption's length, so the structure is set up
    // afresh for each item. Captions are cut at 511 characters.
    info.cch = 512;
    // TRUE looks items up by position, which also reaches separators and items that share an id.
    // An item that cannot be read is left out together with its submenu.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) continue;
    const unsigned numbers[] = {static_cast<unsigned>(depth), info.fType, info.fState, info.wID};
    for (const unsigned number : numbers) {
      out += std::to_wstring(number);
      out += menu_probe::kFieldSeparator;
    }
    out += caption;
    out += menu_probe::kRecordSeparator;
    if (info.hSubMenu) AppendItems(info.hSubMenu, depth + 1, out);
  }
}

std::wstring TextOf(HWND window) {
  // The extra character holds the terminating null; the resize then drops it, as GetWindowTextW
  // returns the length without it.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Problems a window shows at the display's DPI: a child window outside the client area (a menu
// bar that wraps shrinks the client area and cuts off the bottom), a label or button whose text
// does not fit in its own font.
std::wstring LayoutProblems(HWND window) {
  std::wstring out;
  RECT client;
  GetClientRect(window, &client);
  // Converts both corners to screen coordinates, because GetWindowRect reports the children in
  // those.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  HDC screen = GetDC(nullptr);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    wchar_t className[64] = {};
    GetClassNameW(child, className, 64);
    const std::wstring text = TextOf(child);
    const std::wstring name = std::wstring(className) + L" \"" + text + L"\"";
    RECT rect;
    GetWindowRect(child, &rect);
    if (rect.left < client.left || rect.top < client.top || rect.right > client.right || rect.bottom > client.bottom)
      out += name + L" lies outside the client area\n";
    const bool label = lstrcmpW(className, L"DalvorenLabel") == 0;
    const bool button = lstrcmpiW(className, L"DalvorenBUTTON") == 0;
    if ((!label && !button) || text.empty()) continue;
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    // WM_GETFONT returns null for a control that uses the system font; the text is then measured
    // in DEFAULT_GUI_FONT.
    HGDIOBJ old = SelectObject(screen, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    RECT inner;
    GetClientRect(child, &inner);
    // With an edge of 2 px the margin is 2 * 2 + 4 = 8, so a button 75 px wide has 67 px for its
    // text. A label has its full width.
    const int margin = button ? 2 * GetSystemMetrics(SM_CXEDGE) + 4 : 0;
    const int width = inner.right - margin;
    RECT needed{0, 0, width, 0};
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    if (needed.right > width) {
      // A label may wrap: then its lines must fit its height.
      RECT wrapped{0, 0, inner.right, 0};
      // Wrapping keeps the given width unless a single word is wider, hence the check of the right
      // edge too. A label 100 px wide and 30 px high passes with a 180 px text that wraps into two
      // 13 px lines.
      DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      if (!label || wrapped.bottom > inner.bottom || wrapped.right > inner.right)
        out += name + L" is clipped: needs " + std::to_wstring(needed.right) + L" px, has " + std::to_wstring(width) +
               L"\n";
    } else if (needed.bottom > inner.bottom) {
      out += name + L" is clipped: needs " + std::to_wstring(needed.bottom) + L" px of height, has " +
             std::to_wstring(inner.bottom) + L"\n";
    }
    // Deselects the control's font before the next child is measured and the DC is released.
    SelectObject(screen, old);
  }
  ReleaseDC(nullptr, screen);
  return out;
}

// Scales the size by dpi / old about the centre: 400x300 at (100, 100) going from 96 to 144
// becomes 600x450 at (0, 25), if the work area has room there.
std::wstring ChangeDpi(HWND window, int dpi, int old) {
  RECT rect;
  GetWindowRect(window, &rect);
  const int width = MulDiv(rect.right - rect.left, dpi, old);
  const int height = MulDiv(rect.bottom - rect.top, dpi, old);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  LONG left = (rect.left + rect.right - width) / 2;
  LONG top = (rect.top + rect.bottom - height) / 2;
  if (left + width > work.right) left = work.right - width;
  if (top + height > work.bottom) top = work.bottom - height;
  // The left and top limits come last, so a window larger than the work area keeps its top left
  // corner visible and runs over at the right and bottom.
  if (left < work.left) left = work.left;
  if (top < work.top) top = work.top;
  RECT suggested{left, top, left + width, top + height};
  SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  return std::to_wstring(suggested.left) + L" " + std::to_wstring(suggested.top) + L" " +
         std::to_wstring(suggested.right) + L" " + std::to_wstring(suggested.bottom);
}

// The size is in bytes and leaves out the terminating null, so the receiver must go by cbData.
// SendMessageW returns only once the message is handled, which keeps the text's buffer alive for
// the receiver.
void Reply(HWND to, HWND from, std::wstring& text) {
  COPYDATASTRUCT reply{menu_probe::kReplyTag, static_cast<DWORD>(text.size() * sizeof(wchar_t)), text.data()};
  SendMessageW(to, WM_COPYDATA, reinterpret_cast<WPARAM>(from), reinterpret_cast<LPARAM>(&reply));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM wParam,
                                                                 LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Registering the same string gives the same number in every process of the session, so both
    // sides agree without a fixed message id.
    if (call->message == RegisterWindowMessageW(menu_probe::kRequestMessage)) {
      std::wstring items;
      // A window without a menu still gets a reply, with empty text.
      if (HMENU menu = GetMenu(call->hwnd)) AppendItems(menu, 0, items);
      Reply(reinterpret_cast<HWND>(call->wParam), call->hwnd, items);
    } else if (call->message == RegisterWindowMessageW(menu_probe::kLayoutMessage)) {
      std::wstring problems = LayoutProblems(call->hwnd);
      Reply(reinterpret_cast<HWND>(call->wParam), call->hwnd, problems);
    } else if (call->message == RegisterWindowMessageW(menu_probe::kDpiMessage)) {
      std::wstring suggested = ChangeDpi(call->hwnd, LOWORD(call->lParam), HIWORD(call->lParam));
      Reply(reinterpret_cast<HWND>(call->wParam), call->hwnd, suggested);
    }
  }
  // The request is passed on to the other hooks and then reaches the window procedure as well.
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

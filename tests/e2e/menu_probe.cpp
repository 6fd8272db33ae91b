// e2e_menu_probe.dll: reads a window's menu bar from inside the process that owns it. Wine keeps
// menu items in the owning process, so another process gets ERROR_INVALID_MENU_HANDLE; e2e_driver
// loads this library into the target with a WH_CALLWNDPROC hook on the window's thread.

#include "menu_probe.h"

#include <string>

namespace {

void AppendItems(HMENU menu, int depth, std::wstring& out) {
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    wchar_t caption[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_STRING | MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID;
    info.dwTypeData = caption;
    info.cch = 512;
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

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM wParam,
                                                                 LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call->message == RegisterWindowMessageW(menu_probe::kRequestMessage)) {
      std::wstring items;
      if (HMENU menu = GetMenu(call->hwnd)) AppendItems(menu, 0, items);
      COPYDATASTRUCT reply{menu_probe::kReplyTag,
                           static_cast<DWORD>(items.size() * sizeof(wchar_t)), items.data()};
      SendMessageW(reinterpret_cast<HWND>(call->wParam), WM_COPYDATA,
                   reinterpret_cast<WPARAM>(call->hwnd), reinterpret_cast<LPARAM>(&reply));
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

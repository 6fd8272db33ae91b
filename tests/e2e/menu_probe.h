// What e2e_driver and the menu probe library agree on.
#pragma once

#include <windows.h>

namespace menu_probe {

// Registered message sent to the window whose menu bar is wanted; wParam is the window that
// receives the answer as WM_COPYDATA.
inline constexpr wchar_t kRequestMessage[] = L"Dalvoren.E2E.MenuProbe";
inline constexpr ULONG_PTR kReplyTag = 0x4D454E55;  // 'MENU'
// Registered message that asks for the layout problems of the window (see LayoutProblems); the
// answer is one problem per line, empty when there is none.
inline constexpr wchar_t kLayoutMessage[] = L"Dalvoren.E2E.LayoutProbe";
// Registered message that sends the window WM_DPICHANGED from inside its process (Wine has one
// DPI for all monitors, so no monitor of another DPI can be made); lParam is
// MAKELPARAM(new DPI, old DPI). The suggested rectangle is the window's own scaled about its
// centre, kept on the work area, as the system suggests one. The answer is the rectangle
// suggested, "left top right bottom".
inline constexpr wchar_t kDpiMessage[] = L"Dalvoren.E2E.DpiProbe";
inline constexpr char kHookProcName[] = "MenuProbeHook";
inline constexpr wchar_t kLibraryName[] = L"e2e_menu_probe.dll";

// The answer: one record per item, parents before their items, as wide text
// "depth<US>type<US>state<US>id<US>caption<RS>" with numbers in decimal.
inline constexpr wchar_t kFieldSeparator = L'\x1f';
inline constexpr wchar_t kRecordSeparator = L'\x1e';

}  // namespace menu_probe

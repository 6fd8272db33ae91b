// e2e_driver: drives Dalvoren's windows from outside, as a user would, for the end-to-end tests.
//
//   e2e_driver <command> [arguments...]
//
// A window argument is an exact title, "class:<name>" for a window class, or "0x<hex>" for a
// handle.
// Output is UTF-8, one item a line. Exit code: 0 success, 1 not found or failed, 2 usage.

#include "menu_probe.h"

#include <windows.h>
#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

enum ExitCode : int { kOk = 0, kFailed = 1, kUsage = 2 };

using Args = std::span<const std::wstring_view>;
using Clock = std::chrono::steady_clock;

constexpr DWORD kDefaultTimeoutMs = 10000;
constexpr auto kPollInterval = std::chrono::milliseconds(25);

// --- output -------------------------------------------------------------------------------------

std::string ToUtf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

// Pipes and files get UTF-8 bytes; a console gets the wide text (its code page may not be UTF-8).
void Write(DWORD stdHandle, std::wstring_view text) {
  HANDLE out = GetStdHandle(stdHandle);
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(out, &mode)) {
    WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  } else {
    const std::string bytes = ToUtf8(text);
    WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
}

void Print(std::wstring_view line) { Write(STD_OUTPUT_HANDLE, std::wstring(line) + L"\n"); }
void Complain(std::wstring_view line) {
  Write(STD_ERROR_HANDLE, L"e2e_driver: " + std::wstring(line) + L"\n");
}

std::wstring Hex(std::uintptr_t value) {
  wchar_t buffer[32];
  std::swprintf(buffer, 32, L"0x%llx", static_cast<unsigned long long>(value));
  return buffer;
}

std::wstring HandleText(HWND window) { return Hex(reinterpret_cast<std::uintptr_t>(window)); }

// Control texts may hold line breaks; keep one item a line.
std::wstring OneLine(std::wstring text) {
  for (size_t at = 0; (at = text.find_first_of(L"\r\n", at)) != std::wstring::npos;) {
    text.replace(at, text[at] == L'\r' && at + 1 < text.size() && text[at + 1] == L'\n' ? 2 : 1,
                 L"\\n");
    at += 2;
  }
  return text;
}

// --- parsing ------------------------------------------------------------------------------------

std::optional<unsigned long long> ParseNumber(std::wstring_view text, int base = 0) {
  if (text.empty()) return std::nullopt;
  const std::wstring copy(text);
  wchar_t* end = nullptr;
  const unsigned long long value = std::wcstoull(copy.c_str(), &end, base);
  if (end == nullptr || *end != L'\0') return std::nullopt;
  return value;
}

std::optional<DWORD> ParseTimeout(Args args, size_t index) {
  if (args.size() <= index) return kDefaultTimeoutMs;
  const auto value = ParseNumber(args[index], 10);
  if (!value) return std::nullopt;
  return static_cast<DWORD>(*value);
}

// Polls until `found` yields a value or the time is up; always tries at least once.
template <typename Find>
auto WaitFor(DWORD timeoutMs, Find found) -> decltype(found()) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (auto result = found()) return result;
    if (Clock::now() >= deadline) return {};
    std::this_thread::sleep_for(kPollInterval);
  }
}

// --- windows ------------------------------------------------------------------------------------

std::wstring TextOf(HWND window) {
  // WM_GETTEXT is marshalled across processes; the time-out keeps a hung target from hanging us.
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 2000, &copied);
  text.resize(copied);
  return text;
}

// A top-level window's title, read without sending it a message (so a busy program cannot slow
// down a search through every window).
std::wstring TitleOf(HWND window) {
  std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  const int copied = GetWindowTextW(window, title.data(), static_cast<int>(title.size()));
  title.resize(static_cast<size_t>(copied));
  return title;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The system class a control is made from: the program's controls are superclasses named
// "Dalvoren" + the system class ("DalvorenLISTBOX").
std::wstring BaseClassOf(HWND window) {
  std::wstring name = ClassOf(window);
  if (name.starts_with(L"Dalvoren")) name.erase(0, 8);
  return name;
}

DWORD ProcessOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

bool Matches(HWND window, std::wstring_view selector) {
  if (selector.starts_with(L"class:")) return ClassOf(window) == selector.substr(6);
  return TitleOf(window) == selector;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> FindAll(std::wstring_view selector) {
  if (selector.starts_with(L"0x")) {
    if (const auto handle = ParseNumber(selector, 16)) {
      HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*handle));
      if (IsWindow(window)) return {window};
    }
    return {};
  }
  std::vector<HWND> found;
  for (HWND window : TopLevelWindows()) {
    if (Matches(window, selector)) found.push_back(window);
  }
  return found;
}

// Among windows of the same title (say a hidden helper and the real window), a visible one wins,
// then one with a menu bar.
HWND Find(std::wstring_view selector) {
  HWND best = nullptr;
  int bestRank = -1;
  for (HWND window : FindAll(selector)) {
    const int rank = (IsWindowVisible(window) ? 2 : 0) + (GetMenu(window) ? 1 : 0);
    if (rank > bestRank) {
      best = window;
      bestRank = rank;
    }
  }
  return best;
}

HWND FindOrComplain(std::wstring_view selector) {
  HWND window = Find(selector);
  if (!window) Complain(L"no window \"" + std::wstring(selector) + L"\"");
  return window;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(
      parent,
      [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  return children;
}

std::wstring WithoutAccelerator(std::wstring_view caption) {
  std::wstring plain;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

bool SameCaption(std::wstring_view caption, std::wstring_view wanted) {
  if (caption == wanted) return true;
  std::wstring_view label = caption.substr(0, caption.find(L'\t'));
  return WithoutAccelerator(label) == wanted;
}

// Visible message boxes: dialogs of the standard class that carry the message text control.
HWND FindMessageBox() {
  for (HWND window : TopLevelWindows()) {
    if (IsWindowVisible(window) && ClassOf(window) == L"#32770" && GetDlgItem(window, 0xFFFF)) {
      return window;
    }
  }
  return nullptr;
}

// --- menus --------------------------------------------------------------------------------------

struct MenuEntry {
  int depth = 0;
  UINT type = 0;
  UINT state = 0;
  UINT id = 0;
  std::wstring caption;
};
using MenuTree = std::vector<MenuEntry>;  // every item follows its parent

bool ReadMenuHere(HMENU menu, int depth, MenuTree& tree) {
  const int count = GetMenuItemCount(menu);
  if (count < 0) return false;
  for (int position = 0; position < count; ++position) {
    wchar_t caption[512] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_STRING | MIIM_FTYPE | MIIM_SUBMENU | MIIM_ID;
    info.dwTypeData = caption;
    info.cch = 512;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) return false;
    tree.push_back({depth, info.fType, info.fState, info.wID, caption});
    if (info.hSubMenu && !ReadMenuHere(info.hSubMenu, depth + 1, tree)) return false;
  }
  return true;
}

std::wstring g_probeReply;

LRESULT CALLBACK ProbeReplyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == menu_probe::kReplyTag) {
      g_probeReply.assign(static_cast<const wchar_t*>(data->lpData),
                          data->cbData / sizeof(wchar_t));
      return TRUE;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

MenuTree ParseProbeReply(std::wstring_view reply) {
  MenuTree tree;
  for (size_t start = 0; start < reply.size();) {
    size_t end = reply.find(menu_probe::kRecordSeparator, start);
    if (end == std::wstring_view::npos) end = reply.size();
    std::wstring_view record = reply.substr(start, end - start);
    start = end + 1;
    unsigned long long numbers[4] = {};
    for (unsigned long long& number : numbers) {
      const size_t field = record.find(menu_probe::kFieldSeparator);
      if (field == std::wstring_view::npos) break;
      number = ParseNumber(record.substr(0, field), 10).value_or(0);
      record.remove_prefix(field + 1);
    }
    tree.push_back({static_cast<int>(numbers[0]), static_cast<UINT>(numbers[1]),
                    static_cast<UINT>(numbers[2]), static_cast<UINT>(numbers[3]),
                    std::wstring(record)});
  }
  return tree;
}

// Wine keeps menu items (and GDI objects) in the process that owns them, so reading them from
// here fails. The probe library then works inside that process: a WH_CALLWNDPROC hook on the
// window's thread loads it there, and it answers a registered message with WM_COPYDATA.
std::optional<std::wstring> AskProbe(HWND window, const wchar_t* request, LPARAM lParam = 0) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path = self;
  path = path.substr(0, path.find_last_of(L"\\/") + 1) + menu_probe::kLibraryName;
  HMODULE library = LoadLibraryW(path.c_str());
  if (!library) {
    Complain(L"cannot load " + path);
    return std::nullopt;
  }
  // Through void (*)(): GetProcAddress's type says nothing about the real signature.
  auto hook = reinterpret_cast<HOOKPROC>(
      reinterpret_cast<void (*)()>(GetProcAddress(library, menu_probe::kHookProcName)));
  WNDCLASSW replyClass{};
  replyClass.lpfnWndProc = ProbeReplyProc;
  replyClass.hInstance = GetModuleHandleW(nullptr);
  replyClass.lpszClassName = L"E2EDriverMenuReply";
  RegisterClassW(&replyClass);
  HWND reply = CreateWindowExW(0, replyClass.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                               nullptr, replyClass.hInstance, nullptr);
  HHOOK installed = hook && reply ? SetWindowsHookExW(WH_CALLWNDPROC, hook, library,
                                                      GetWindowThreadProcessId(window, nullptr))
                                  : nullptr;
  std::optional<std::wstring> answer;
  if (installed) {
    DWORD_PTR result = 0;
    g_probeReply.clear();
    if (SendMessageTimeoutW(window, RegisterWindowMessageW(request), reinterpret_cast<WPARAM>(reply), lParam,
                            SMTO_ABORTIFHUNG, 5000, &result)) {
      answer = g_probeReply;
    }
    UnhookWindowsHookEx(installed);
  }
  if (!answer) Complain(L"the probe did not answer");
  if (reply) DestroyWindow(reply);
  FreeLibrary(library);
  return answer;
}

std::optional<MenuTree> ReadMenuThroughProbe(HWND window) {
  const auto reply = AskProbe(window, menu_probe::kRequestMessage);
  if (!reply) return std::nullopt;
  return ParseProbeReply(*reply);
}

// Children inside the client area, label and button texts not clipped (checked in the window's
// own process, where its fonts live). Prints the problems, or "ok".
int LayoutCheck(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  const auto problems = AskProbe(window, menu_probe::kLayoutMessage);
  if (!problems) return kFailed;
  if (problems->empty()) {
    Print(L"ok");
    return kOk;
  }
  Print(*problems);
  return kFailed;
}

// The screen's pixels under a rectangle, 0x00RRGGBB, row by row.
std::vector<std::uint32_t> ScreenPixels(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  std::vector<std::uint32_t> pixels;
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  const auto* begin = static_cast<const std::uint32_t*>(bits);
  pixels.assign(begin, begin + static_cast<size_t>(width) * static_cast<size_t>(height));
  for (std::uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// The top left of a square of side `side` that is pure black, if any (a summed-area table).
std::optional<POINT> BlackSquare(const std::vector<std::uint32_t>& pixels, int width, int height, int side) {
  std::vector<int> sums(static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1), 0);
  auto at = [&](int x, int y) -> int& { return sums[static_cast<size_t>(y) * static_cast<size_t>(width + 1) + static_cast<size_t>(x)]; };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      at(x + 1, y + 1) = (pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] == 0 ? 1 : 0) +
                         at(x, y + 1) + at(x + 1, y) - at(x, y);
  for (int y = 0; y + side <= height; ++y)
    for (int x = 0; x + side <= width; ++x)
      if (at(x + side, y + side) - at(x, y + side) - at(x + side, y) + at(x, y) == side * side) return POINT{x, y};
  return std::nullopt;
}

// Every visible control of the window is painted over its whole area: no square of 8 × 8
// pure black pixels at 96 DPI inside it, larger in proportion at higher DPI (the display's, or
// the one given for a window sent another monitor's DPI; what the display
// shows where nothing was drawn, and what a picture drawn at the wrong scale leaves; a black
// stroke drawn at the display's scale, as a radio button's dot or a tick, stays narrower). The
// window must be on top. Prints the problems, or "ok".
int PixelCheck(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  HDC screenDc = GetDC(nullptr);
  int dpi = GetDeviceCaps(screenDc, LOGPIXELSY);
  ReleaseDC(nullptr, screenDc);
  if (args.size() > 1) {
    const auto given = ParseNumber(args[1], 10);
    if (!given || *given == 0) return kUsage;
    dpi = static_cast<int>(*given);
  }
  const int side = std::max(8, MulDiv(8, dpi, 96));
  std::wstring problems;
  for (HWND child : Children(window)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    IntersectRect(&rect, &rect, &screen);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const auto pixels = ScreenPixels(rect);
    if (pixels.empty()) continue;
    if (const auto black = BlackSquare(pixels, width, height, side)) {
      problems += ClassOf(child) + L" \"" + OneLine(TextOf(child)) + L"\" (" + std::to_wstring(width) + L"x" +
                  std::to_wstring(height) + L") is black at " + std::to_wstring(black->x) + L"," +
                  std::to_wstring(black->y) + L"\n";
    }
  }
  if (problems.empty()) {
    Print(L"ok");
    return kOk;
  }
  Print(problems);
  return kFailed;
}

std::optional<MenuTree> ReadMenuBar(HWND window) {
  HMENU menu = GetMenu(window);
  if (!menu) {
    Complain(L"the window has no menu bar");
    return std::nullopt;
  }
  MenuTree tree;
  if (ReadMenuHere(menu, 0, tree)) return tree;
  return ReadMenuThroughProbe(window);
}

std::wstring Describe(const MenuEntry& item) {
  std::wstring line(static_cast<size_t>(item.depth) * 2, L' ');
  if (item.type & MFT_SEPARATOR) return line + L"-";
  line += item.caption;
  if (item.state & MFS_DEFAULT) line += L" [default]";
  if (item.state & MFS_CHECKED) line += (item.type & MFT_RADIOCHECK) ? L" [radio]" : L" [checked]";
  if (item.state & MFS_DISABLED) line += L" [disabled]";
  return line;
}

// The index of the item that a path like "Menu/Item" names, or nothing (reported).
std::optional<size_t> FindMenuItem(const MenuTree& tree, std::wstring_view path) {
  size_t begin = 0;
  size_t end = tree.size();
  std::optional<size_t> found;
  int depth = 0;
  for (size_t start = 0;; ++depth) {
    const size_t slash = path.find(L'/', start);
    const std::wstring_view caption = path.substr(start, slash - start);
    found.reset();
    for (size_t i = begin; i < end && !found; ++i) {
      if (tree[i].depth == depth && !(tree[i].type & MFT_SEPARATOR) &&
          SameCaption(tree[i].caption, caption)) {
        found = i;
      }
    }
    if (!found) {
      Complain(L"no menu item \"" + std::wstring(caption) + L"\"");
      return std::nullopt;
    }
    if (tree[*found].state & MFS_DISABLED) {
      Complain(L"menu item \"" + std::wstring(caption) + L"\" is disabled");
      return std::nullopt;
    }
    // The found item's own items follow it, up to the next item at its depth or above.
    begin = *found + 1;
    end = begin;
    while (end < tree.size() && tree[end].depth > depth) ++end;
    if (slash == std::wstring_view::npos) break;
    start = slash + 1;
  }
  if (end > begin) {
    Complain(L"menu item \"" + std::wstring(path) + L"\" opens a sub-menu");
    return std::nullopt;
  }
  return found;
}

// --- commands -----------------------------------------------------------------------------------

int WaitWindow(Args args) {
  const auto timeout = ParseTimeout(args, 1);
  if (!timeout) return kUsage;
  HWND window = WaitFor(*timeout, [&] { return Find(args[0]); });
  if (!window) {
    Complain(L"no window \"" + std::wstring(args[0]) + L"\" within the time-out");
    return kFailed;
  }
  Print(HandleText(window));
  return kOk;
}

int IsVisible(Args args) {
  HWND window = Find(args[0]);
  Print(!window ? L"not found" : IsWindowVisible(window) ? L"visible" : L"hidden");
  return window && IsWindowVisible(window) ? kOk : kFailed;
}

// Asks the window's thread WM_NULL every `interval` ms for `seconds` and prints how long its
// answers took: "samples <n> max-ms <slowest> median-ms <median> late <answers over 100 ms>".
int AnswerTimes(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  const double seconds = std::stod(std::wstring(args[1]));
  const int interval = args.size() > 2 ? std::stoi(std::wstring(args[2])) : 20;
  LARGE_INTEGER frequency{}, begin{}, now{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  std::vector<double> times;
  for (;;) {
    QueryPerformanceCounter(&now);
    if (static_cast<double>(now.QuadPart - begin.QuadPart) / static_cast<double>(frequency.QuadPart) >= seconds) break;
    LARGE_INTEGER sent{}, answered{};
    DWORD_PTR result = 0;
    QueryPerformanceCounter(&sent);
    const bool ok = SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
    QueryPerformanceCounter(&answered);
    if (!ok && !IsWindow(window)) {
      Complain(L"the window has gone");
      return kFailed;
    }
    times.push_back(static_cast<double>(answered.QuadPart - sent.QuadPart) * 1000.0 /
                    static_cast<double>(frequency.QuadPart));
    Sleep(static_cast<DWORD>(interval));
  }
  if (times.empty()) return kFailed;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const auto late = std::count_if(times.begin(), times.end(), [](double t) { return t > 100.0; });
  wchar_t line[160];
  swprintf(line, 160, L"samples %zu max-ms %.1f median-ms %.2f late %ld", times.size(), sorted.back(),
           sorted[sorted.size() / 2], static_cast<long>(late));
  Print(line);
  return kOk;
}

// Keeps a directory open for `seconds` (or until killed).
int HoldDirectory(Args args) {
  HANDLE directory = CreateFileW(std::wstring(args[0]).c_str(), FILE_LIST_DIRECTORY,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (directory == INVALID_HANDLE_VALUE) {
    Complain(L"cannot open " + std::wstring(args[0]));
    return kFailed;
  }
  Print(L"holding");
  Sleep(static_cast<DWORD>(std::stoul(std::wstring(args[1]))) * 1000);
  CloseHandle(directory);
  return kOk;
}

int Info(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  RECT rect{};
  GetWindowRect(window, &rect);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
  std::wstring styles;
  const std::pair<bool, const wchar_t*> flags[] = {
      {(style & WS_CAPTION) == WS_CAPTION, L" caption"},
      {(style & WS_SYSMENU) != 0, L" sysmenu"},
      {(style & WS_MINIMIZEBOX) != 0, L" minimizebox"},
      {(style & WS_MAXIMIZEBOX) != 0, L" maximizebox"},
      {(style & WS_THICKFRAME) != 0, L" sizable"},
      {(exStyle & WS_EX_TOOLWINDOW) != 0, L" toolwindow"},
      {(exStyle & WS_EX_TOPMOST) != 0, L" topmost"},
      {(style & WS_DISABLED) != 0, L" disabled"},
      {(style & WS_HSCROLL) != 0, L" hscroll"},
  };
  for (const auto& [present, name] : flags) {
    if (present) styles += name;
  }
  Print(L"hwnd " + HandleText(window));
  Print(L"class " + ClassOf(window));
  Print(L"title " + OneLine(TitleOf(window)));
  Print(std::wstring(L"visible ") + (IsWindowVisible(window) ? L"yes" : L"no"));
  Print(L"pid " + std::to_wstring(ProcessOf(window)));
  Print(L"rect " + std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " +
        std::to_wstring(rect.right - rect.left) + L" " + std::to_wstring(rect.bottom - rect.top));
  RECT client{};
  GetClientRect(window, &client);
  Print(L"client " + std::to_wstring(client.right) + L" " + std::to_wstring(client.bottom));
  Print(L"style" + styles);
  return kOk;
}

// Sends the window WM_DPICHANGED from inside its process, as a move to a monitor of DPI <to>
// from one of <from> would; prints the rectangle suggested.
int DpiChange(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  const auto from = ParseNumber(args[1], 10);
  const auto to = ParseNumber(args[2], 10);
  if (!from || !to || *from == 0 || *to == 0 || *from > 0xFFFF || *to > 0xFFFF) return kUsage;
  const auto reply = AskProbe(window, menu_probe::kDpiMessage,
                              MAKELPARAM(static_cast<WORD>(*to), static_cast<WORD>(*from)));
  if (!reply) return kFailed;
  Print(*reply);
  return kOk;
}

// Each visible child window, in the stacking order: its class and its rectangle in the window's
// client area.
int ChildRects(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  for (HWND child : Children(window)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    OffsetRect(&rect, -origin.x, -origin.y);
    Print(ClassOf(child) + L" " + std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " +
          std::to_wstring(rect.right) + L" " + std::to_wstring(rect.bottom));
  }
  return kOk;
}

// The DPI awareness of the window's process, as the system keeps it for the window: 0 unaware,
// 1 system aware, 2 per-monitor aware.
int DpiAwareness(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  HMODULE user = GetModuleHandleW(L"user32.dll");
  using ContextOf = HANDLE(WINAPI*)(HWND);
  using AwarenessOf = int(WINAPI*)(HANDLE);
  const auto contextOf = reinterpret_cast<ContextOf>(
      reinterpret_cast<void (*)()>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
  const auto awarenessOf = reinterpret_cast<AwarenessOf>(
      reinterpret_cast<void (*)()>(GetProcAddress(user, "GetAwarenessFromDpiAwarenessContext")));
  if (!contextOf || !awarenessOf) {
    Complain(L"the system does not say");
    return kFailed;
  }
  Print(std::to_wstring(awarenessOf(contextOf(window))));
  return kOk;
}

int WindowClassExists(Args args) {
  const std::wstring name(args[0]);
  // Hidden helper windows are often message-only, which FindWindow does not see.
  const bool found = FindWindowW(name.c_str(), nullptr) ||
                     FindWindowExW(HWND_MESSAGE, nullptr, name.c_str(), nullptr);
  return found ? kOk : kFailed;
}

int Menu(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  const auto tree = ReadMenuBar(window);
  if (!tree) return kFailed;
  for (const MenuEntry& item : *tree) Print(Describe(item));
  return kOk;
}

int MenuClick(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  const auto tree = ReadMenuBar(window);
  if (!tree) return kFailed;
  const auto index = FindMenuItem(*tree, args[1]);
  if (!index) return kFailed;
  // Posted, not sent: the command may open a modal window.
  return PostMessageW(window, WM_COMMAND, MAKEWPARAM((*tree)[*index].id, 0), 0) ? kOk : kFailed;
}

int WaitMsgBox(Args args) {
  const auto timeout = ParseTimeout(args, 0);
  if (!timeout) return kUsage;
  HWND box = WaitFor(*timeout, FindMessageBox);
  if (!box) {
    Complain(L"no message box within the time-out");
    return kFailed;
  }
  wchar_t text[4096] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 4096);
  Print(TitleOf(box));
  Print(text);
  return kOk;
}

int MsgBoxAnswer(Args args) {
  static constexpr std::pair<std::wstring_view, int> kAnswers[] = {
      {L"ok", IDOK}, {L"cancel", IDCANCEL}, {L"abort", IDABORT}, {L"retry", IDRETRY},
      {L"ignore", IDIGNORE}, {L"yes", IDYES}, {L"no", IDNO}};
  std::optional<int> id;
  for (const auto& [name, value] : kAnswers) {
    if (args[0] == name) id = value;
  }
  if (!id) {
    const auto number = ParseNumber(args[0]);
    if (!number) return kUsage;
    id = static_cast<int>(*number);
  }
  HWND box = FindMessageBox();
  if (!box) {
    Complain(L"no message box");
    return kFailed;
  }
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(*id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(box, *id)));
  return kOk;
}

bool IsExtendedKey(WORD key) {
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_PRIOR: case VK_NEXT:
    case VK_HOME: case VK_END: case VK_INSERT: case VK_DELETE: case VK_RCONTROL: case VK_RMENU:
    case VK_LWIN: case VK_RWIN: case VK_APPS: case VK_DIVIDE: case VK_NUMLOCK:
      return true;
    default:
      return false;
  }
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// Each argument is one stroke: a virtual key in hex ("1b"), or a chord ("11+4b" for Ctrl+K) whose
// keys go down in order and come up in reverse.
int SendKeys(Args args) {
  for (std::wstring_view stroke : args) {
    std::vector<WORD> keys;
    for (size_t start = 0;;) {
      const size_t plus = stroke.find(L'+', start);
      const auto key = ParseNumber(stroke.substr(start, plus - start), 16);
      if (!key || *key == 0 || *key > 0xFE) {
        Complain(L"not a virtual key: \"" + std::wstring(stroke) + L"\"");
        return kUsage;
      }
      keys.push_back(static_cast<WORD>(*key));
      if (plus == std::wstring_view::npos) break;
      start = plus + 1;
    }
    std::vector<INPUT> inputs;
    for (WORD key : keys) inputs.push_back(KeyInput(key, false));
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
      inputs.push_back(KeyInput(*key, true));
    }
    const UINT count = static_cast<UINT>(inputs.size());
    if (SendInput(count, inputs.data(), sizeof(INPUT)) != count) {
      Complain(L"SendInput failed");
      return kFailed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return kOk;
}

// The window that has the keyboard focus in the thread of the given window, as a screen
// reader sees it (GetGUIThreadInfo): "<class> <text>"; "none" when nothing has it.
HWND FocusedIn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

std::wstring Describe(HWND control) {
  if (!control) return L"none";
  return BaseClassOf(control) + L" " + OneLine(TextOf(control));
}

int Focused(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  HWND focus = FocusedIn(window);
  Print(focus == window ? L"the window itself" : Describe(focus));
  return focus && focus != window ? kOk : kFailed;
}

// Characters typed as the keyboard types them (SendInput, Unicode), into whatever has the focus.
int SendText(Args args) {
  for (wchar_t c : args[0]) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    if (SendInput(2, inputs, sizeof(INPUT)) != 2) {
      Complain(L"SendInput failed");
      return kFailed;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  return kOk;
}

// Presses Tab (or Shift+Tab with "back") up to `count` times and prints the control that has
// the focus after each press, one a line; stops when the first one comes round again.
int TabWalk(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  const auto count = ParseNumber(args[1]);
  if (!count) return kUsage;
  const bool back = args.size() > 2 && args[2] == L"back";
  HWND first = nullptr;
  for (unsigned long long i = 0; i < *count; ++i) {
    std::vector<INPUT> inputs;
    if (back) inputs.push_back(KeyInput(VK_SHIFT, false));
    inputs.push_back(KeyInput(VK_TAB, false));
    inputs.push_back(KeyInput(VK_TAB, true));
    if (back) inputs.push_back(KeyInput(VK_SHIFT, true));
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    HWND focus = FocusedIn(window);
    if (focus && focus == first) break;
    if (!first) first = focus;
    Print(focus == window ? L"the window itself" : Describe(focus));
  }
  return kOk;
}

int Focus(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  SetForegroundWindow(window);
  const bool focused = WaitFor(2000, [&] { return GetForegroundWindow() == window; });
  if (!focused) Complain(L"the window did not come to the foreground");
  return focused ? kOk : kFailed;
}

// Whether the static text that starts with the prefix fits its control on one line, measured in
// the control's own font, or where another process's font cannot be read (Wine) in the system's
// message font, which dialogs use too: prints the text's width and height and the control's.
int TextFits(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  for (HWND child : Children(window)) {
    const std::wstring text = TextOf(child);
    if (_wcsicmp(BaseClassOf(child).c_str(), L"Static") != 0 || text.rfind(args[1], 0) != 0) continue;
    LOGFONTW logFont{};
    const auto font = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
    if (!font || GetObjectW(font, sizeof logFont, &logFont) == 0) {
      NONCLIENTMETRICSW metrics{};
      metrics.cbSize = sizeof metrics;
      if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        Complain(L"no font to measure with");
        return kFailed;
      }
      logFont = metrics.lfMessageFont;
    }
    HFONT own = CreateFontIndirectW(&logFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, own);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    DeleteObject(own);
    RECT client{};
    GetClientRect(child, &client);
    Print(L"text " + std::to_wstring(size.cx) + L"x" + std::to_wstring(size.cy) + L" control " +
          std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom));
    // Wider than the control, a static text wraps; two lines high, it would show a second line.
    return size.cx <= client.right && client.bottom < 2 * size.cy ? kOk : kFailed;
  }
  Complain(L"no static text starting with \"" + std::wstring(args[1]) + L"\"");
  return kFailed;
}

// One value of a program file's version resource (FileDescription, LegalCopyright, ...), in the
// resource's first language.
int VersionInfo(Args args) {
  const std::wstring path(args[0]);
  DWORD unused = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
  std::vector<BYTE> data(size);
  if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
    Complain(L"no version resource in " + path);
    return kFailed;
  }
  struct Translation {
    WORD language, codePage;
  }* translation = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
      length < sizeof *translation) {
    Complain(L"no translation in the version resource");
    return kFailed;
  }
  wchar_t key[128];
  swprintf(key, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->language, translation->codePage,
           std::wstring(args[1]).c_str());
  wchar_t* value = nullptr;
  if (!VerQueryValueW(data.data(), key, reinterpret_cast<void**>(&value), &length) || !value) {
    Complain(std::wstring(L"no value ") + key);
    return kFailed;
  }
  Print(value);
  return kOk;
}

// The foreground window's handle, or nothing when no window is in the foreground.
int Foreground(Args) {
  HWND window = GetForegroundWindow();
  if (!window) return kFailed;
  Print(HandleText(window));
  return kOk;
}

// --- screen readers --------------------------------------------------------------------------------

// What a screen reader hears of each visible child window, asked as one asks from another
// process: the client object through oleacc, its name and its role's text. A window that
// answers nothing prints "-".
std::wstring AccessibleLine(HWND window) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&accessible))) ||
      !accessible)
    return L"-";
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  std::wstring name;
  BSTR text = nullptr;
  if (accessible->get_accName(self, &text) == S_OK && text) name = text;
  SysFreeString(text);
  std::wstring role;
  VARIANT value{};
  if (accessible->get_accRole(self, &value) == S_OK && value.vt == VT_I4) {
    wchar_t buffer[128] = {};
    GetRoleTextW(static_cast<DWORD>(value.lVal), buffer, 128);
    role = buffer;
  }
  accessible->Release();
  return L"\"" + OneLine(name) + L"\"\t" + role;
}

int Hear(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  CoInitialize(nullptr);
  for (HWND child : Children(window)) {
    if (!IsWindowVisible(child)) continue;
    Print(ClassOf(child) + L"\t" + AccessibleLine(child));
  }
  CoUninitialize();
  return kOk;
}

int Texts(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  for (HWND child : Children(window)) {
    Print(ClassOf(child) + L"\t" + OneLine(TextOf(child)));
  }
  return kOk;
}

// The lines of every list box among the window's children, in order.
int ListItems(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  for (HWND child : Children(window)) {
    if (_wcsicmp(BaseClassOf(child).c_str(), L"ListBox") != 0) continue;
    const LRESULT count = SendMessageW(child, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const LRESULT length = SendMessageW(child, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      if (length < 0) continue;
      std::wstring item(static_cast<size_t>(length) + 1, L'\0');
      SendMessageW(child, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
      item.resize(wcslen(item.c_str()));
      Print(OneLine(item));
    }
  }
  return kOk;
}

int Click(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  for (HWND child : Children(window)) {
    if (SameCaption(TextOf(child), args[1])) {
      // Posted: the click may open a modal window, which would block a sent message.
      if (_wcsicmp(BaseClassOf(child).c_str(), L"Button") == 0) {
        PostMessageW(child, BM_CLICK, 0, 0);
      } else {
        // A control of its own class (a flat tool-bar button): a press and release at its centre.
        RECT client{};
        GetClientRect(child, &client);
        const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
        PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, centre);
        PostMessageW(child, WM_LBUTTONUP, 0, centre);
      }
      return kOk;
    }
  }
  Complain(L"no control \"" + std::wstring(args[1]) + L"\"");
  return kFailed;
}

// The n-th child (from 0) whose system class is the given one, as Texts lists them.
HWND NthChildOfClass(HWND window, std::wstring_view baseClass, std::wstring_view index) {
  const auto n = ParseNumber(index, 10);
  if (!n) return nullptr;
  unsigned long long seen = 0;
  for (HWND child : Children(window)) {
    if (_wcsicmp(BaseClassOf(child).c_str(), std::wstring(baseClass).c_str()) != 0) continue;
    if (seen++ == *n) return child;
  }
  return nullptr;
}

// "<class>#<n>": the n-th child of that system class.
HWND NthChild(HWND window, std::wstring_view selector) {
  const size_t hash = selector.find(L'#');
  HWND child = hash == std::wstring_view::npos
                   ? nullptr
                   : NthChildOfClass(window, selector.substr(0, hash), selector.substr(hash + 1));
  if (!child) Complain(L"no control \"" + std::wstring(selector) + L"\"");
  return child;
}

// Replaces an edit's text as a paste would: the edit reports the change to its window.
int SetText(Args args) {
  HWND window = FindOrComplain(args[0]);
  HWND edit = window ? NthChild(window, args[1]) : nullptr;
  if (!edit) return kFailed;
  const std::wstring text(args[2]);
  DWORD_PTR result = 0;
  // Time-limited: the window may answer the change with a message box.
  SendMessageTimeoutW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 2000, &result);
  return kOk;
}

// Chooses an item of a drop-down list as the user's pick does, with the notification it sends.
int ComboPick(Args args) {
  HWND window = FindOrComplain(args[0]);
  HWND box = window ? NthChild(window, args[1]) : nullptr;
  if (!box) return kFailed;
  const std::wstring item(args[2]);
  const LRESULT index = SendMessageW(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(item.c_str()));
  if (index == CB_ERR) {
    Complain(L"no item \"" + item + L"\"");
    return kFailed;
  }
  SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  // Posted: the pick may open a modal window.
  PostMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(box));
  return kOk;
}

// The index-th edit control (from 0) among the window's children.
HWND NthEdit(HWND window, std::wstring_view index) {
  HWND edit = NthChildOfClass(window, L"Edit", index);
  if (!edit) Complain(L"no edit " + std::wstring(index));
  return edit;
}

// Selects the edit's whole text and types over it in one step, as pasting over a selection does.
// Sent with a time-out: the change may open a message box in the program.
int SetEdit(Args args) {
  HWND window = FindOrComplain(args[0]);
  HWND edit = window ? NthEdit(window, args[1]) : nullptr;
  if (!edit) return kFailed;
  const std::wstring text(args[2]);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(edit, EM_SETSEL, 0, -1, SMTO_NORMAL, 2000, &result);
  SendMessageTimeoutW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 2000,
                      &result);
  return kOk;
}

int EditText(Args args) {
  HWND window = FindOrComplain(args[0]);
  HWND edit = window ? NthEdit(window, args[1]) : nullptr;
  if (!edit) return kFailed;
  Print(OneLine(TextOf(edit)));
  return kOk;
}

// Memory in another process, for the control messages that take a pointer.
class RemoteBuffer {
 public:
  RemoteBuffer(HWND owner, size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) memory_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;
  ~RemoteBuffer() {
    if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  explicit operator bool() const { return memory_ != nullptr; }
  LPARAM Address(size_t offset = 0) const { return reinterpret_cast<LPARAM>(static_cast<char*>(memory_) + offset); }
  bool Write(const void* data, size_t size, size_t offset = 0) const {
    return WriteProcessMemory(process_, static_cast<char*>(memory_) + offset, data, size, nullptr);
  }
  bool Read(void* data, size_t size, size_t offset = 0) const {
    return offset + size <= size_ && ReadProcessMemory(process_, static_cast<char*>(memory_) + offset, data, size, nullptr);
  }

 private:
  HANDLE process_ = nullptr;
  void* memory_ = nullptr;
  size_t size_;
};

std::wstring TabCaption(HWND tabs, int index) {
  constexpr size_t kChars = 256;
  RemoteBuffer remote(tabs, sizeof(TCITEMW) + kChars * sizeof(wchar_t));
  if (!remote) return {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = reinterpret_cast<wchar_t*>(remote.Address(sizeof(TCITEMW)));
  item.cchTextMax = kChars;
  if (!remote.Write(&item, sizeof item)) return {};
  if (!SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), remote.Address())) return {};
  std::wstring text(kChars, L'\0');
  if (!remote.Read(text.data(), kChars * sizeof(wchar_t), sizeof(TCITEMW))) return {};
  text.resize(wcsnlen(text.c_str(), kChars));
  return text;
}

bool TabRect(HWND tabs, int index, RECT& rect) {
  RemoteBuffer remote(tabs, sizeof(RECT));
  return remote && SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), remote.Address()) &&
         remote.Read(&rect, sizeof rect);
}

// The root items of a window's first tree view (a setup's list of parts), each with its text,
// its state image (the check box) and the rectangle of its text in the tree's client area.
struct TreeEntry {
  std::wstring text;
  UINT stateImage = 0;
  RECT textRect{};
};

std::vector<TreeEntry> TreeEntries(HWND tree) {
  std::vector<TreeEntry> entries;
  constexpr size_t kChars = 256;
  RemoteBuffer remote(tree, sizeof(TVITEMW) + kChars * sizeof(wchar_t));
  if (!remote) return entries;
  for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item;
       item = reinterpret_cast<HTREEITEM>(
           SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
    TreeEntry entry;
    TVITEMW query{};
    query.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
    query.hItem = item;
    query.stateMask = TVIS_STATEIMAGEMASK;
    query.pszText = reinterpret_cast<wchar_t*>(remote.Address(sizeof(TVITEMW)));
    query.cchTextMax = kChars;
    std::wstring text(kChars, L'\0');
    if (remote.Write(&query, sizeof query) && SendMessageW(tree, TVM_GETITEMW, 0, remote.Address()) &&
        remote.Read(&query, sizeof query) && remote.Read(text.data(), kChars * sizeof(wchar_t), sizeof(TVITEMW))) {
      text.resize(wcsnlen(text.c_str(), kChars));
      entry.text = text;
      entry.stateImage = (query.state & TVIS_STATEIMAGEMASK) >> 12;
    }
    // TVM_GETITEMRECT takes the item in the rectangle it fills.
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    if (remote.Write(&rect, sizeof rect) && SendMessageW(tree, TVM_GETITEMRECT, TRUE, remote.Address()))
      remote.Read(&entry.textRect, sizeof rect);
    entries.push_back(entry);
  }
  return entries;
}

// "<state image>\t<text>" for each root item of the window's tree view.
int TreeItems(Args args) {
  HWND window = FindOrComplain(args[0]);
  HWND tree = window ? NthChildOfClass(window, L"SysTreeView32", L"0") : nullptr;
  if (!tree) return kFailed;
  for (const TreeEntry& entry : TreeEntries(tree)) Print(std::to_wstring(entry.stateImage) + L"\t" + entry.text);
  return kOk;
}

// The screen position of an item's check box (the state image left of its text), for xdotool.
int TreeCheckPoint(Args args) {
  HWND window = FindOrComplain(args[0]);
  HWND tree = window ? NthChildOfClass(window, L"SysTreeView32", L"0") : nullptr;
  if (!tree) return kFailed;
  for (const TreeEntry& entry : TreeEntries(tree)) {
    if (entry.text != args[1]) continue;
    const int iconWidth = GetSystemMetrics(SM_CXSMICON);
    POINT point{entry.textRect.left - iconWidth / 2 - 1, (entry.textRect.top + entry.textRect.bottom) / 2};
    ClientToScreen(tree, &point);
    Print(std::to_wstring(point.x) + L" " + std::to_wstring(point.y));
    return kOk;
  }
  Complain(L"no tree item \"" + std::wstring(args[1]) + L"\"");
  return kFailed;
}

// A mouse click on the tab with that caption, so the tab control notifies its parent as for a user.
int TabClick(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  for (HWND child : Children(window)) {
    if (_wcsicmp(BaseClassOf(child).c_str(), L"SysTabControl32") != 0) continue;
    const LRESULT count = SendMessageW(child, TCM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      std::wstring caption = TabCaption(child, static_cast<int>(i));
      if (!SameCaption(caption, args[1])) continue;
      RECT rect{};
      if (!TabRect(child, static_cast<int>(i), rect)) return kFailed;
      const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
      PostMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, point);
      PostMessageW(child, WM_LBUTTONUP, 0, point);
      return kOk;
    }
  }
  Complain(L"no tab \"" + std::wstring(args[1]) + L"\"");
  return kFailed;
}

// The handle of the n-th child (0-based, in creation order) made from a system class.
int Child(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  HWND child = NthChildOfClass(window, args[1], args.size() > 2 ? args[2] : L"0");
  if (!child) {
    Complain(L"no such child");
    return kFailed;
  }
  Print(HandleText(child));
  return kOk;
}

// Selects a line of the window's first list box as a click on it would, with the notification.
int ListSelect(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  HWND list = NthChildOfClass(window, L"ListBox", L"0");
  const auto index = ParseNumber(args[1]);
  if (!list || !index) {
    Complain(L"no list box or no such line");
    return kFailed;
  }
  if (SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(*index), 0) == LB_ERR) {
    Complain(L"no such line");
    return kFailed;
  }
  const int id = GetDlgCtrlID(list);
  PostMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  return kOk;
}

// Types characters into the n-th edit field of the window, as keys typed into it would arrive,
// optionally with the caret put at a position first.
int TypeInto(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  HWND edit = NthChildOfClass(window, L"Edit", args[1]);
  if (!edit) {
    Complain(L"no edit field " + std::wstring(args[1]));
    return kFailed;
  }
  if (args.size() > 3) {
    const auto caret = ParseNumber(args[3]);
    if (!caret) return kUsage;
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(*caret), static_cast<LPARAM>(*caret));
  }
  for (wchar_t c : args[2]) SendMessageW(edit, WM_CHAR, c, 1);
  return kOk;
}

int Close(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  PostMessageW(window, WM_CLOSE, 0, 0);
  return kOk;
}

int Post(Args args) {
  std::optional<unsigned long long> words[3] = {ParseNumber(args[1]), 0ULL, 0ULL};
  if (args.size() > 2) words[1] = ParseNumber(args[2]);
  if (args.size() > 3) words[2] = ParseNumber(args[3]);
  if (!words[0] || !words[1] || !words[2]) return kUsage;
  HWND window = Find(args[0]);
  if (!window) {
    // A bare name may be a class, including a message-only window.
    const std::wstring name(args[0]);
    window = FindWindowW(name.c_str(), nullptr);
    if (!window) window = FindWindowExW(HWND_MESSAGE, nullptr, name.c_str(), nullptr);
  }
  if (!window) {
    Complain(L"no window \"" + std::wstring(args[0]) + L"\"");
    return kFailed;
  }
  const bool posted = PostMessageW(window, static_cast<UINT>(*words[0]),
                                   static_cast<WPARAM>(*words[1]), static_cast<LPARAM>(*words[2]));
  return posted ? kOk : kFailed;
}

// Sends a registered message to every top-level window, as a shell that restarts does with
// "TaskbarCreated" (any program may send it).
int Broadcast(Args args) {
  const std::wstring name(args[0]);
  const UINT message = RegisterWindowMessageW(name.c_str());
  if (!message) return kFailed;
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) ? kOk : kFailed;
}

int Pid(Args args) {
  HWND window = FindOrComplain(args[0]);
  if (!window) return kFailed;
  Print(std::to_wstring(ProcessOf(window)));
  return kOk;
}

// Every process that has a matching top-level window, one a line.
int Pids(Args args) {
  std::vector<DWORD> pids;
  for (HWND window : FindAll(args[0])) {
    const DWORD pid = ProcessOf(window);
    if (std::find(pids.begin(), pids.end(), pid) == pids.end()) pids.push_back(pid);
  }
  for (DWORD pid : pids) Print(std::to_wstring(pid));
  return pids.empty() ? kFailed : kOk;
}

// Every matching top-level window: handle, process id and visibility, one a line.
int List(Args args) {
  const auto windows = FindAll(args[0]);
  for (HWND window : windows) {
    Print(HandleText(window) + L" " + std::to_wstring(ProcessOf(window)) +
          (IsWindowVisible(window) ? L" visible" : L" hidden"));
  }
  return windows.empty() ? kFailed : kOk;
}

std::optional<DWORD> ParsePid(std::wstring_view text) {
  const auto value = ParseNumber(text, 10);
  if (!value || *value == 0 || *value > 0xFFFFFFFFULL) return std::nullopt;
  return static_cast<DWORD>(*value);
}

int ProcessExists(Args args) {
  const auto pid = ParsePid(args[0]);
  if (!pid) return kUsage;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *pid);
  if (!process) return kFailed;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running ? kOk : kFailed;
}

int KillPid(Args args) {
  const auto pid = ParsePid(args[0]);
  if (!pid) return kUsage;
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, *pid);
  if (!process) {
    Complain(L"no process " + std::to_wstring(*pid));
    return kFailed;
  }
  const bool ended = TerminateProcess(process, 1);
  CloseHandle(process);
  return ended ? kOk : kFailed;
}

// Asks a program to quit: WM_CLOSE to its main window (class TForm1, shown or hidden), or to each
// of its visible top-level windows when it has none.
int CloseApp(Args args) {
  const auto pid = ParsePid(args[0]);
  if (!pid) return kUsage;
  std::vector<HWND> mains;
  std::vector<HWND> visible;
  for (HWND window : TopLevelWindows()) {
    if (ProcessOf(window) != *pid) continue;
    if (ClassOf(window) == L"TForm1") mains.push_back(window);
    if (IsWindowVisible(window)) visible.push_back(window);
  }
  const auto& targets = mains.empty() ? visible : mains;
  for (HWND window : targets) PostMessageW(window, WM_CLOSE, 0, 0);
  return targets.empty() ? kFailed : kOk;
}

// Prints the screen position of the first icon in Wine's own tray window, which stands in for the
// notification area when no window manager offers one; a script double-clicks there with xdotool
// (at +10,+10), since the icons react to real pointer events only.
int TrayDblClick(Args) {
  HWND tray = FindWindowW(nullptr, L"Wine System Tray");
  if (!tray || !IsWindowVisible(tray)) {
    Complain(L"no visible \"Wine System Tray\" window");
    return kFailed;
  }
  POINT origin{0, 0};
  ClientToScreen(tray, &origin);
  if (HWND icon = GetWindow(tray, GW_CHILD)) {
    RECT rect{};
    GetWindowRect(icon, &rect);
    origin = {rect.left, rect.top};
  }
  Print(std::to_wstring(origin.x) + L" " + std::to_wstring(origin.y));
  return kOk;
}

// Prints the text of each visible tooltip window, one a line: the tray shows its notifications
// in one.
int TrayTips(Args) {
  std::vector<std::wstring> texts;
  EnumWindows(
      [](HWND window, LPARAM found) {
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (IsWindowVisible(window) && lstrcmpiW(name, L"tooltips_class32") == 0) {
          wchar_t text[512] = {};
          SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500, nullptr);
          if (text[0]) reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(text);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  for (const std::wstring& text : texts) Print(text);
  return kOk;
}

struct Command {
  std::wstring_view name;
  std::wstring_view arguments;
  std::wstring_view help;
  size_t minArgs;
  size_t maxArgs;
  int (*run)(Args);
};

constexpr Command kCommands[] = {
    {L"wait-window", L"<window> [timeout-ms]", L"print the handle once the window exists", 1, 2, WaitWindow},
    {L"is-visible", L"<window>", L"exit 0 when the window is visible", 1, 1, IsVisible},
    {L"layout-check", L"<window>", L"children inside the client area, label and button texts not clipped", 1, 1,
     LayoutCheck},
    {L"pixel-check", L"<window> [dpi]", L"no unpainted (black) area inside any visible control", 1, 2, PixelCheck},
    {L"dpi-change", L"<window> <from> <to>", L"send WM_DPICHANGED in the window's process; print the rect", 3, 3,
     DpiChange},
    {L"child-rects", L"<window>", L"class and client rectangle of each visible child window", 1, 1, ChildRects},
    {L"dpi-awareness", L"<window>", L"0 unaware, 1 system aware, 2 per-monitor aware", 1, 1, DpiAwareness},
    {L"answer-times", L"<window> <seconds> [interval-ms]", L"how fast the window's thread answers WM_NULL", 2, 3,
     AnswerTimes},
    {L"hold-dir", L"<directory> <seconds>", L"keep the directory open", 2, 2, HoldDirectory},
    {L"info", L"<window>", L"handle, class, title, visibility, pid, rect, styles", 1, 1, Info},
    {L"window-class-exists", L"<class>", L"exit 0 when a window of the class exists", 1, 1, WindowClassExists},
    {L"menu", L"<window>", L"dump the menu bar, two spaces a level", 1, 1, Menu},
    {L"menu-click", L"<window> <path>", L"choose a menu item, path like \"Menu/Item\"", 2, 2, MenuClick},
    {L"wait-msgbox", L"[timeout-ms]", L"print the title and the text of a message box", 0, 1, WaitMsgBox},
    {L"msgbox-answer", L"<yes|no|ok|cancel|id>", L"press a button of the message box", 1, 1, MsgBoxAnswer},
    {L"send-keys", L"<vk>[+<vk>]...", L"type virtual keys in hex; a+b is a chord", 1, 64, SendKeys},
    {L"focused", L"<window>", L"class and text of the control with the keyboard focus", 1, 1, Focused},
    {L"send-text", L"<text>", L"type characters with SendInput, into whatever has the focus", 1, 1, SendText},
    {L"tab-walk", L"<window> <count> [back]", L"press Tab (Shift+Tab) and print each focused control", 2, 3, TabWalk},
    {L"focus", L"<window>", L"bring the window to the foreground", 1, 1, Focus},
    {L"foreground", L"", L"the handle of the foreground window", 0, 0, Foreground},
    {L"text-fits", L"<window> <text prefix>", L"exit 0 when that static text fits its control on one line", 2, 2,
     TextFits},
    {L"version-info", L"<file> <name>", L"a value of the file's version resource", 2, 2, VersionInfo},
    {L"texts", L"<window>", L"class and text of each child window", 1, 1, Texts},
    {L"hear", L"<window>", L"what a screen reader hears of each visible child (oleacc)", 1, 1, Hear},
    {L"list-items", L"<window>", L"the lines of each list box in the window", 1, 1, ListItems},
    {L"click", L"<window> <control text>", L"press the button with that text", 2, 2, Click},
    {L"set-text", L"<window> <class>#<n> <text>", L"set the text of the n-th control of that class", 3, 3,
     SetText},
    {L"combo-pick", L"<window> <class>#<n> <item>", L"choose an item of the n-th drop-down list", 3, 3, ComboPick},
    {L"set-edit", L"<window> <n> <text>", L"replace the text of the n-th edit (from 0) as a user", 3, 3, SetEdit},
    {L"edit-text", L"<window> <n>", L"the text of the n-th edit (from 0)", 2, 2, EditText},
    {L"tab-click", L"<window> <caption>", L"click the tab with that caption", 2, 2, TabClick},
    {L"child", L"<window> <class> [n]", L"handle of the n-th child of a system class (from 0)", 2, 3, Child},
    {L"list-select", L"<window> <line>", L"select a line of the first list box, with its notification", 2, 2,
     ListSelect},
    {L"type", L"<window> <n> <text> [caret]", L"type characters into the n-th edit field (from 0)", 3, 4, TypeInto},
    {L"close", L"<window>", L"post WM_CLOSE", 1, 1, Close},
    {L"post", L"<window> <msg> [wp] [lp]", L"post a message (a bare class name also works)", 2, 4, Post},
    {L"broadcast", L"<message name>", L"send a registered message to every top-level window", 1, 1, Broadcast},
    {L"pid", L"<window>", L"the window's process id", 1, 1, Pid},
    {L"pids", L"<window>", L"process ids of all matching windows", 1, 1, Pids},
    {L"list", L"<window>", L"handle, pid and visibility of each matching window", 1, 1, List},
    {L"process-exists", L"<pid>", L"exit 0 while the process runs", 1, 1, ProcessExists},
    {L"close-app", L"<pid>", L"ask the process to quit (WM_CLOSE)", 1, 1, CloseApp},
    {L"kill-pid", L"<pid>", L"terminate the process", 1, 1, KillPid},
    {L"tray-dblclick", L"", L"print X Y of the first tray icon, for xdotool", 0, 0, TrayDblClick},
    {L"tray-tips", L"", L"the text of each notification or tip on screen, one a line", 0, 0, TrayTips},
    {L"tree-items", L"<window>", L"state image and text of each root item of the tree view", 1, 1, TreeItems},
    {L"tree-check-point", L"<window> <item>", L"print X Y of the item's check box, for xdotool", 2, 2,
     TreeCheckPoint},
};

int PrintUsage() {
  std::wstring text =
      L"usage: e2e_driver <command> [arguments]\n"
      L"A <window> is an exact title, class:<name> or 0x<handle>.\n";
  for (const Command& command : kCommands) {
    std::wstring line = L"  " + std::wstring(command.name) + L" " + std::wstring(command.arguments);
    line.resize(std::max<size_t>(line.size() + 1, 48), L' ');
    text += line + std::wstring(command.help) + L"\n";
  }
  Write(STD_ERROR_HANDLE, text);
  return kUsage;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The tests' wrapper tells a driver that never ran (Wine could not start it) from one that ran
  // and failed: only the first may be run again without doing anything twice.
  wchar_t mark[MAX_PATH];
  const DWORD markLength = GetEnvironmentVariableW(L"E2E_DRIVER_STARTED", mark, MAX_PATH);
  if (markLength > 0 && markLength < MAX_PATH) {
    HANDLE file = CreateFileW(mark, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
  // Real pixels and metrics, as the DPI-aware program sees them.
  SetProcessDPIAware();
  if (argc < 2) return PrintUsage();
  const std::wstring_view name = argv[1];
  std::vector<std::wstring_view> args(argv + 2, argv + argc);
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    if (args.size() < command.minArgs || args.size() > command.maxArgs) return PrintUsage();
    const int code = command.run(args);
    return code == kUsage ? PrintUsage() : code;
  }
  Complain(L"unknown command \"" + std::wstring(name) + L"\"");
  return PrintUsage();
}

// Geometry at the display's DPI, colours, fonts, native menus and the keyboard rules that
// every message loop shares.
#include <windows.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "child_peer.h"
#include "gdi_canvas.h"
#include "platform/win32/lazy_library.h"

namespace ui::win32 {

namespace {

// Translates between the kit's terms and the system's: designed coordinates become pixels, kit
// colours and fonts become GDI values, kit menu trees become native menus, and row edits become
// list box messages. Geometry and font heights rest on one DPI value read once per run, so they
// scale alike. PreTranslate belongs at the front of a message loop: it offers a key press to a
// control, together with the shift state, before the system sees it.
ShiftState CurrentShift() {
    return ShiftState{(GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_CONTROL) & 0x8000) != 0,
                      (GetKeyState(VK_MENU) & 0x8000) != 0};
}

// Calls itself for submenus. Position advances over visible items only, so hidden ones leave no
// gap, and the caption string has to live until InsertMenuItemW has copied it.
void AppendItems(HMENU menu, const MenuItem& parent) {
    UINT position = 0;
    for (const auto& item : parent.Items()) {
        if (!item->Visible()) continue;
        std::wstring caption = Widen(item->Caption());
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
        info.wID = item->Command();
        if (item->IsSeparator()) {
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask |= MIIM_STRING;
            info.fType = item->RadioItem() ? MFT_RADIOCHECK : MFT_STRING;
            info.dwTypeData = caption.data();
            info.fState = (item->Checked() ? MFS_CHECKED : 0) | (item->Enabled() ? 0 : MFS_DISABLED) |
                          (item->IsDefault() ? MFS_DEFAULT : 0);
            if (!item->Items().empty()) {
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = CreatePopupMenu();
                AppendItems(info.hSubMenu, *item);
            }
        }
        InsertMenuItemW(menu, position++, TRUE, &info);
    }
}

// The system DPI, which is what a system-aware program is given on every monitor.
void ApplyListBoxEdits(HWND window, const std::vector<RowEdit>& edits, const std::vector<std::string>& items) {
    // The edits run in order, each index applying to the list as the earlier edits left it. A list
    // box has no message that replaces a line, so Set deletes it and falls through to insert the
    // new text at the same index.
    for (const RowEdit& edit : edits) {
        const auto at = static_cast<WPARAM>(edit.index);
        switch (edit.kind) {
            case RowEdit::Kind::Reset: SendMessageW(window, LB_RESETCONTENT, 0, 0); break;
            case RowEdit::Kind::Set: SendMessageW(window, LB_DELETESTRING, at, 0); [[fallthrough]];
            case RowEdit::Kind::Insert:
                SendMessageW(window, LB_INSERTSTRING, at, reinterpret_cast<LPARAM>(Widen(items[at]).c_str()));
                break;
            case RowEdit::Kind::Delete: SendMessageW(window, LB_DELETESTRING, at, 0); break;
        }
    }
}

}  // namespace

bool SyncListBoxRows(HWND window, std::vector<std::string>& shown, const std::vector<std::string>& items,
                     int itemIndex) {
    const std::vector<RowEdit> edits = DiffRows(shown, items);
    const bool many = edits.size() > 1;
    if (many) SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    const int top = static_cast<int>(SendMessageW(window, LB_GETTOPINDEX, 0, 0));
    ApplyListBoxEdits(window, edits, items);
    shown = items;
    SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(itemIndex), 0);
    if (!many) return false;
    if (top > 0 && top < static_cast<int>(items.size())) SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    return true;
}

int Scaled(int designed, int dpi) { return MulDiv(designed, dpi, 96); }

// Edges are scaled, not sizes, so neighbours that touch at 96 DPI still touch.
RECT ScaledBounds(const Control& control, int dpi) {
    const Rect& b = control.Bounds();
    return RECT{Scaled(b.left, dpi), Scaled(b.top, dpi), Scaled(b.Right(), dpi), Scaled(b.Bottom(), dpi)};
}

// Both functions came with per-monitor DPI (Windows 10, 1607); before it there is one DPI.
int MetricForDpi(int index, int dpi) {
    using ForDpi = int WINAPI(int, UINT);
    static const auto forDpi = platform::win32::LazyFunction<ForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
    platform::win32::WindowDc screen(nullptr);
    return MulDiv(GetSystemMetrics(index), dpi, std::max(GetDeviceCaps(screen.get(), LOGPIXELSY), 1));
}

void AdjustForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
    using ForDpi = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto forDpi = platform::win32::LazyFunction<ForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (!forDpi || !forDpi(&rect, style, menu ? TRUE : FALSE, exStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&rect, style, menu ? TRUE : FALSE, exStyle);
}

HICON SizedIcon::At(HICON icon, int width, int height) {
    if (!icon || width <= 0 || height <= 0) return icon;
    if (icon == source_ && size_.cx == width && size_.cy == height) return copy_ ? copy_.get() : icon;
    source_ = icon;
    size_ = SIZE{width, height};
    const SIZE native = GdiCanvas::IconSize(icon);
    copy_.reset();
    if (native.cx != width || native.cy != height)
        copy_.reset(static_cast<HICON>(CopyImage(icon, IMAGE_ICON, width, height, LR_COPYFROMRESOURCE)));
    return copy_ ? copy_.get() : icon;
}

COLORREF WarningColorRef(bool highContrast) {
    // The system has no warning colour of its own: the shell's caution colour, made for text on
    // light surfaces. A high-contrast scheme has no such colour, and the user's scheme rules:
    // its hyperlink colour, the one it sets apart from text and selection.
    return highContrast ? GetSysColor(COLOR_HOTLIGHT) : RGB(0x9D, 0x5D, 0x00);
}

COLORREF WarningColorRef() {
    HIGHCONTRASTW contrast{sizeof(contrast)};
    return WarningColorRef(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
                           (contrast.dwFlags & HCF_HIGHCONTRASTON));
}

COLORREF ToColorRef(Color color) {
    if (color == colors::Warning) return WarningColorRef();
    if (!colors::IsSystem(color)) return color.bgr;
    return GetSysColor(static_cast<int>(color.bgr & 0xFF));
}

HBRUSH FaceBrush() { return GetSysColorBrush(COLOR_BTNFACE); }

// Point sizes become pixels at the window's DPI, so text grows with the windows.
HFONT FontFor(const Font& font, int dpi) {
    using Key = std::tuple<std::string, int, bool, bool, int>;
    static std::map<Key, platform::win32::UniqueFont> cache;
    const Key key{font.name, font.size, font.bold, font.underline, dpi};
    auto found = cache.find(key);
    if (found != cache.end()) return found->second.get();
    // The classic dialog font has no Cyrillic under every system; its modern successor does.
    const std::string face = font.name == "MS Sans Serif" ? "Tahoma" : font.name;
    const int height = -MulDiv(font.size, dpi, 72);
    HFONT created = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, font.underline ? TRUE : FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, Widen(face).c_str());
    return cache.emplace(key, platform::win32::UniqueFont(created)).first->second.get();
}

HMENU BuildMenu(const MenuItem& root, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    // The caller owns the result; destroying it takes its submenus along.
    AppendItems(menu, root);
    return menu;
}

bool PreTranslate(MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    // The message may name an inner window that has no control of its own, so the search climbs to
    // the nearest ancestor that has one.
    HWND window = message.hwnd;
    Control* control = nullptr;
    while (window && !(control = ControlOf(window))) window = GetParent(window);
    if (!control) return false;
    return control->KeyDown(static_cast<std::uint16_t>(message.wParam), CurrentShift());
}

}  // namespace ui::win32

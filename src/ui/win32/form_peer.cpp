#include "form_peer.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "peers.h"
#include "ui/controls.h"

namespace ui::win32 {

namespace {

// WM_GETDPISCALEDSIZE (Windows 10, 1703), which the headers name only for that version.
constexpr UINT kGetDpiScaledSize = 0x02E4;

bool WantsHandCursor(const Control* control) {
    for (; control; control = control->Parent())
        if (control->GetCursor() == Cursor::HandPoint) return true;
    return false;
}

// The control with a pop-up menu nearest to the given one, walking up to the form.
Control* WithPopupMenu(Control* control) {
    while (control && !control->GetPopupMenu()) control = control->Parent();
    return control;
}

// The control of a window, or of the nearest kit window it is part of (a list view's header).
Control* ControlAround(HWND window) {
    Control* control = nullptr;
    while (window && !(control = ControlOf(window))) window = GetParent(window);
    return control;
}

// A push button says so when the dialog manager asks.
bool IsPushButton(HWND window) {
    return window && (SendMessageW(window, WM_GETDLGCODE, 0, 0) & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON)) != 0;
}

// The system's button class, plain (a browse button) or as the kit's superclass.
bool IsSystemButton(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return _wcsicmp(name, L"Button") == 0 || _wcsicmp(name, L"DalvorenBUTTON") == 0;
}

void RegisterFormClass(const Win32Desktop& desktop, const std::wstring& name) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(desktop.Instance(), name.c_str(), &existing)) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = KitWindowProc;
    windowClass.hInstance = desktop.Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    // The program's icon as the class's: a form shows it without being given it (each icon
    // given to a window costs, under Wine, about what creating the window does).
    windowClass.hIcon = desktop.BigIcon();
    windowClass.hIconSm = desktop.SmallIcon();
    windowClass.lpszClassName = name.c_str();
    RegisterClassExW(&windowClass);
}

std::vector<Control*> AllControls(Form& form) {
    std::vector<Control*> all(form.Children().begin(), form.Children().end());
    for (std::size_t i = 0; i < all.size(); ++i) all.insert(all.end(), all[i]->Children().begin(), all[i]->Children().end());
    return all;
}

RECT WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) return info.rcWork;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// The top left corner of a window of the given outer size centred in a monitor's work area.
POINT CentredOrigin(HMONITOR monitor, LONG width, LONG height) {
    const RECT work = WorkArea(monitor);
    return POINT{work.left + (work.right - work.left - width) / 2, work.top + (work.bottom - work.top - height) / 2};
}

// As far into the work area as the window's size lets it, its top left corner first.
void MoveInto(RECT& rect, const RECT& work) {
    const LONG x = std::max(work.left, std::min(rect.left, work.right - (rect.right - rect.left)));
    const LONG y = std::max(work.top, std::min(rect.top, work.bottom - (rect.bottom - rect.top)));
    OffsetRect(&rect, x - rect.left, y - rect.top);
}

}  // namespace

// The window's class is named after the form, so other programs find it by that name.
FormPeer::FormPeer(Win32Desktop& desktop, Form& form) : WindowPeer(desktop), form_(form) {
    const std::wstring className = Widen(form.Name());
    RegisterFormClass(desktop, className);
    const auto [style, exStyle] = Styles();
    HWND owner = form.Owner() && form.Owner()->Peer() ? WindowOf(*form.Owner()) : desktop.TaskbarWindow();
    const HMONITOR monitor = OpeningMonitor(owner, style, exStyle);
    dpi_ = desktop.SystemDpi();
    RECT rect = OpeningRect(monitor, style, exStyle);
    // The menu bar goes in with the window: set afterwards, it costs the window a second frame change.
    HMENU menu = BuildMenuBar();
    window_.reset(platform::win32::CreateLinkedWindow(static_cast<WindowPeer*>(this), exStyle, className.c_str(),
                                                      Widen(form.Caption()).c_str(), style, rect.left, rect.top,
                                                      rect.right - rect.left, rect.bottom - rect.top, owner, menu,
                                                      desktop.Instance()));
    if (!window_ && menu) DestroyMenu(menu);
    Bind(window_.get());
    // A monitor of another scale than the system's: the window, still hidden and empty, takes
    // the design at that monitor's DPI before anything is placed in it.
    if (const int dpi = desktop.WindowDpi(window_.get()); window_ && dpi != dpi_) {
        dpi_ = dpi;
        rect = OpeningRect(monitor, style, exStyle);
        SetWindowPos(window_.get(), nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    UpdateIcon();
}

FormPeer::~FormPeer() {
    tooltip_.reset();
    DestroyNative();
}

void FormPeer::Update(Property what) {
    HWND window = Window();
    switch (what) {
        case Property::Visible:
            if (form_.Visible()) {
                if (!shownOnce_) {
                    ApplyTabOrder();
                    if (form_.Position() == FormPosition::ScreenCenter) Center();
                    PostMessageW(window, WM_DALVOREN_HINTS, 0, 0);
                }
                shownOnce_ = true;
                FollowMonitorDpi();
                ShowWindow(window, SW_SHOW);
                SetForegroundWindow(window);
                FocusOnShow();
            } else {
                ShowWindow(window, SW_HIDE);
            }
            break;
        case Property::Text: SetWindowTextW(window, Widen(form_.Caption()).c_str()); break;
        case Property::Bounds:
        case Property::Style: {
            const auto [style, exStyle] = Styles();
            SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style | (form_.Visible() ? WS_VISIBLE : 0)));
            SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
            const RECT rect = OuterRect(style, exStyle);
            SetWindowPos(window, form_.StayOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, rect.left, rect.top,
                         rect.right - rect.left, rect.bottom - rect.top, SWP_NOACTIVATE | SWP_FRAMECHANGED);
            break;
        }
        case Property::Menu: RebuildMenu(); break;
        case Property::PaintNow: RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); break;
        case Property::Icon: UpdateIcon(); break;
        case Property::Enabled: EnableWindow(window, form_.Enabled() ? TRUE : FALSE); break;
        case Property::Focus:
            if (Control* active = form_.ActiveControl(); active && form_.Visible() && WindowOf(*active))
                SetFocus(WindowOf(*active));
            break;
        default: InvalidateRect(window, nullptr, TRUE); break;
    }
}

LRESULT FormPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (const auto reflected = ReflectToChild(Window(), message, wParam, lParam)) return *reflected;
    switch (message) {
        case WM_CLOSE: form_.Close(); return 0;
        case WM_DALVOREN_HINTS: CreateTooltip(); return 0;
        case WM_GETMINMAXINFO: {
            const auto [width, height] = form_.MinTrackSize();
            if (width > 0 || height > 0) {
                auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
                info->ptMinTrackSize = POINT{Scaled(width), Scaled(height)};
                return 0;
            }
            break;
        }
        // Another monitor's scale, or this one's changed: the suggested place is taken and the
        // window scaled from its design anew. The size asked first is the design's at that DPI.
        case kGetDpiScaledSize: return ScaledSize(LOWORD(wParam), *reinterpret_cast<SIZE*>(lParam));
        case WM_DPICHANGED: return ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        case WM_COMMAND: return Command(wParam, lParam);  // a menu's or an accelerator's
        // The dialog manager asks which button is the default one when it moves the frame itself
        // (Wine's on Tab): the one that wears it by our rule, which Enter presses.
        case DM_GETDEFID:
            if (HWND framed = FramedButton(GetFocus())) return MAKELRESULT(GetDlgCtrlID(framed), DC_HASDEFID);
            return 0;
        // Both come from the window under the mouse (or with the focus), passed up from child to
        // parent: the control is that window's.
        case WM_CONTEXTMENU: return ContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT && WantsHandCursor(ControlAround(reinterpret_cast<HWND>(wParam)))) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        case WM_ACTIVATE: return Activate(LOWORD(wParam) != WA_INACTIVE, HIWORD(wParam) != 0);
        // A theme switched on or off, or colours changed: what draws itself draws again in them.
        case WM_SYSCOLORCHANGE: ColoursChanged(true); break;
        case WM_SETTINGCHANGE:
            if (wParam == SPI_SETHIGHCONTRAST) ColoursChanged(false);
            break;
        // The session may always end: what must not be lost is kept when it does, without a
        // question that would hold the sign-out up.
        case WM_QUERYENDSESSION: return TRUE;
        case WM_ENDSESSION:
            if (wParam) form_.EndSession();
            return 0;
        // The wall clock may have moved under the timers: after sleep, or a change of the time.
        case WM_TIMECHANGE: form_.ClockMoved(); return 0;
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) form_.ClockMoved();
            return TRUE;
        default:
            if (message >= WM_USER && message < WM_APP) {
                form_.DeliverMessage(message, wParam, lParam);
                return 0;
            }
            break;
    }
    return DefaultProc(message, wParam, lParam);
}

std::pair<DWORD, DWORD> FormPeer::Styles() const {
    const BorderIcons icons = form_.GetBorderIcons();
    DWORD style = WS_CLIPCHILDREN;
    DWORD exStyle = form_.StayOnTop() ? WS_EX_TOPMOST : 0;
    switch (form_.GetBorderStyle()) {
        case BorderStyle::Sizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
        case BorderStyle::Single: style |= WS_CAPTION | WS_BORDER; break;
        case BorderStyle::Dialog:
            style |= WS_CAPTION | DS_MODALFRAME;
            exStyle |= WS_EX_DLGMODALFRAME;
            break;
        case BorderStyle::ToolWindow:
            style |= WS_CAPTION;
            exStyle |= WS_EX_TOOLWINDOW;
            break;
        case BorderStyle::None: style |= WS_POPUP; break;
    }
    if (icons.systemMenu && form_.GetBorderStyle() != BorderStyle::None) {
        style |= WS_SYSMENU;
        if (icons.minimize && form_.GetBorderStyle() != BorderStyle::Dialog) style |= WS_MINIMIZEBOX;
        if (icons.maximize && form_.GetBorderStyle() == BorderStyle::Sizeable) style |= WS_MAXIMIZEBOX;
    }
    return {style, exStyle};
}

RECT FormPeer::OuterRect(DWORD style, DWORD exStyle, int dpi) const {
    if (dpi <= 0) dpi = dpi_;
    RECT rect = ui::win32::ScaledBounds(form_, dpi);
    const LONG left = rect.left;
    const LONG top = rect.top;
    AdjustForDpi(rect, style, form_.Menu() != nullptr, exStyle, dpi);
    OffsetRect(&rect, left - rect.left, top - rect.top);
    return rect;
}

// A centred window opens on its owner's monitor (the primary one when no shown window owns
// it); one at a designed place on the monitor of that place, or the nearest one.
HMONITOR FormPeer::OpeningMonitor(HWND owner, DWORD style, DWORD exStyle) const {
    if (form_.Position() == FormPosition::ScreenCenter) {
        if (owner && owner != Desktop().TaskbarWindow() && IsWindowVisible(owner))
            return MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST);
        return MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    }
    const RECT rect = OuterRect(style, exStyle, Desktop().SystemDpi());
    return MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST);
}

// A centred form is made where its first show puts it, so that show need not move it; one at a
// designed place that lies on no monitor is moved onto the nearest.
RECT FormPeer::OpeningRect(HMONITOR monitor, DWORD style, DWORD exStyle) const {
    RECT rect = OuterRect(style, exStyle);
    if (form_.Position() == FormPosition::ScreenCenter) {
        const POINT at = CentredOrigin(monitor, rect.right - rect.left, rect.bottom - rect.top);
        OffsetRect(&rect, at.x - rect.left, at.y - rect.top);
    } else if (!MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) {
        MoveInto(rect, WorkArea(monitor));
    }
    return rect;
}

LRESULT FormPeer::ScaledSize(int dpi, SIZE& size) const {
    if (dpi <= 0) return FALSE;
    const auto [style, exStyle] = Styles();
    const RECT rect = OuterRect(style, exStyle, dpi);
    size = SIZE{rect.right - rect.left, rect.bottom - rect.top};
    return TRUE;
}

// A hidden window may have missed a change of its monitor's scale: it catches up as it shows,
// about its own centre.
void FormPeer::FollowMonitorDpi() {
    const int dpi = Desktop().WindowDpi(Window());
    if (dpi == dpi_) return;
    const auto [style, exStyle] = Styles();
    RECT now{};
    GetWindowRect(Window(), &now);
    RECT rect = OuterRect(style, exStyle, dpi);
    OffsetRect(&rect, (now.left + now.right - rect.right - rect.left) / 2,
               (now.top + now.bottom - rect.bottom - rect.top) / 2);
    ChangeDpi(dpi, rect);
}

// Every figure comes from the design again, never from the figures of the old DPI, so a
// round trip through other DPIs ends where it began. Parents go before their controls.
LRESULT FormPeer::ChangeDpi(int dpi, const RECT& suggested) {
    if (dpi <= 0) return 0;
    dpi_ = dpi;
    SetWindowPos(Window(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    for (Control* control : AllControls(form_))
        if (ControlPeer* peer = control->Peer()) static_cast<WindowPeer*>(peer)->DpiChanged();
    UpdateIcon();
    if (GetMenu(Window())) DrawMenuBar(Window());
    RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    return 0;
}

void FormPeer::CreateTooltip() {
    if (tooltip_ || !EnsureCommonControls()) return;
    tooltip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                   Window(), nullptr, Desktop().Instance(), nullptr));
    for (Control* control : AllControls(form_))
        if (control->Peer()) control->Peer()->Update(Property::Hint);
}

void FormPeer::Center() {
    RECT rect;
    GetWindowRect(Window(), &rect);
    const POINT at = CentredOrigin(MonitorFromWindow(Window(), MONITOR_DEFAULTTONEAREST), rect.right - rect.left,
                                   rect.bottom - rect.top);
    if (at.x != rect.left || at.y != rect.top)
        SetWindowPos(Window(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The dialog manager moves the focus in the windows' stacking order, into a container where it
// meets one: the explicit tab order goes to the top, first control first, each control's
// containers along with it, and the windows that are part of a control (a field's browse
// button) right after it.
void FormPeer::ApplyTabOrder() {
    const auto& order = form_.TabOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        for (Control* control = *it; control && control != &form_; control = control->Parent()) {
            HWND window = WindowOf(*control);
            if (!window) continue;
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            std::vector<HWND> parts;
            for (HWND sibling = GetWindow(window, GW_HWNDFIRST); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT))
                if (sibling != window && GetPropW(sibling, kPartOfProperty) == control->Peer()) parts.push_back(sibling);
            for (HWND part : parts) SetWindowPos(part, window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
    }
}

// As the dialog manager does: the control that had the focus when the window lost the
// activation (to another window or to a message box) gets it back. The default procedure must
// not run then, as it would focus the form itself and the next key would go nowhere.
LRESULT FormPeer::Activate(bool active, bool minimized) {
    HWND window = Window();
    if (!active) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) lastFocus_ = focus;
        return DefaultProc(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, minimized), 0);
    }
    if (minimized) return 0;
    // A control disabled or hidden since (a reset on closing) passes it to the next tab stop.
    HWND target = lastFocus_ && IsWindow(lastFocus_) && IsChild(window, lastFocus_) ? ThisOrNextTabStop(lastFocus_) : nullptr;
    if (target) {
        SetFocus(target);
    } else {
        FocusOnShow();
    }
    return 0;
}

HWND FormPeer::ThisOrNextTabStop(HWND window) const {
    if (!IsChild(Window(), window)) return nullptr;
    if (IsWindowEnabled(window) && IsWindowVisible(window)) return window;
    HWND next = GetNextDlgTabItem(Window(), window, FALSE);
    return next && next != window && IsWindowEnabled(next) && IsWindowVisible(next) ? next : nullptr;
}

// The control that had the focus, or the next tab stop when it has been disabled or hidden
// since; the first control that takes the focus when none had it. The native state decides:
// a radio button of a disabled group is disabled whatever its own state.
void FormPeer::FocusOnShow() {
    if (Control* active = form_.ActiveControl(); active && WindowOf(*active)) {
        if (HWND target = ThisOrNextTabStop(WindowOf(*active))) {
            SetFocus(target);
            return;
        }
    }
    std::vector<Control*> candidates(form_.TabOrder().begin(), form_.TabOrder().end());
    for (Control* control : AllControls(form_)) candidates.push_back(control);
    for (Control* control : candidates) {
        HWND window = WindowOf(*control);
        if (control->CanFocus() && window && IsWindowEnabled(window) && IsWindowVisible(window)) {
            SetFocus(window);
            return;
        }
    }
    SetFocus(Window());
}

HMENU FormPeer::BuildMenuBar() const { return form_.Menu() ? BuildMenu(form_.Menu()->Items(), true) : nullptr; }

void FormPeer::RebuildMenu() {
    HMENU old = GetMenu(Window());
    HMENU fresh = BuildMenuBar();
    SetMenu(Window(), fresh);
    if (old) DestroyMenu(old);
    DrawMenuBar(Window());
}

// A form's own icon; without one (none is given one today) the class's, the program's, shows,
// or on a monitor of another DPI the program's icon drawn for it.
void FormPeer::UpdateIcon() {
    HICON icon = static_cast<HICON>(form_.GetIcon().Native());
    const bool atDpi = !icon && dpi_ != Desktop().SystemDpi();
    if (!icon && !ownIcon_ && !atDpi && !dpiIcon_) return;
    ownIcon_ = icon != nullptr;
    dpiIcon_ = atDpi;
    HICON big = atDpi ? Desktop().ProgramIconAt(dpi_, false) : icon;
    HICON small = atDpi ? Desktop().ProgramIconAt(dpi_, true) : icon;
    SendMessageW(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

LRESULT FormPeer::Command(WPARAM wParam, LPARAM) {
    const UINT id = LOWORD(wParam);
    if (id == IDOK || id == IDCANCEL) {
        // Enter and Esc from the dialog manager press the default or the cancel button; Esc
        // in a window without one closes it as its close box would, where it has one (a
        // modal window is always closed).
        HWND focus = GetFocus();
        if (id == IDOK && IsPushButton(focus) && IsChild(Window(), focus))
            SendMessageW(focus, BM_CLICK, 0, 0);  // Enter presses the focused button
        else if (Button* button = FindButton(id == IDOK)) button->Click();
        else if (id == IDCANCEL && (form_.Modal() || HasCloseBox())) form_.Close();
        return 0;
    }
    if (form_.Menu()) {
        if (MenuItem* item = form_.Menu()->FindCommand(id)) item->Click();
    }
    return 0;
}

bool FormPeer::HasCloseBox() const { return (GetWindowLongPtrW(Window(), GWL_STYLE) & WS_SYSMENU) != 0; }

Button* FormPeer::FindButton(bool isDefault) {
    for (Control* control : AllControls(form_)) {
        if (auto* button = dynamic_cast<Button*>(control)) {
            if ((isDefault ? button->Default() : button->Cancel()) && button->Enabled() && WindowOf(*button) &&
                IsWindowVisible(WindowOf(*button)))
                return button;
        }
    }
    return nullptr;
}

// As the dialog manager shows it: Enter presses the focused push button, which wears the
// default frame; with the focus elsewhere the default button wears it. Only the system's
// buttons draw the frame; a self-drawn one that takes Enter leaves every frame off.
HWND FormPeer::FramedButton(HWND focus) {
    if (focus && IsChild(Window(), focus) && IsPushButton(focus)) return focus;
    Button* button = FindButton(true);
    return button ? WindowOf(*button) : nullptr;
}

void FormPeer::ShowDefaultFrame(HWND focus) {
    HWND window = Window();
    HWND framed = FramedButton(focus);
    for (HWND child = GetWindow(window, GW_CHILD); child;) {
        const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
        if (IsSystemButton(child) && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
            const LONG_PTR wanted = child == framed ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
            if (type != wanted) SendMessageW(child, BM_SETSTYLE, static_cast<WPARAM>(wanted), TRUE);
        }
        // Depth first through the containers.
        if (HWND inner = GetWindow(child, GW_CHILD)) {
            child = inner;
            continue;
        }
        while (child && child != window && !GetWindow(child, GW_HWNDNEXT)) child = GetParent(child);
        child = child && child != window ? GetWindow(child, GW_HWNDNEXT) : nullptr;
    }
}

void FocusMovedTo(HWND focus) {
    HWND root = GetAncestor(focus, GA_ROOT);
    Control* form = root ? ControlOf(root) : nullptr;
    if (!form || form->Parent() || !form->Peer()) return;
    static_cast<FormPeer*>(form->Peer())->ShowDefaultFrame(focus);
}

// Common controls keep brushes of the system's colours and renew them only when told.
void FormPeer::ColoursChanged(bool forwardToChildren) {
    HWND window = Window();
    if (forwardToChildren) {
        EnumChildWindows(window, [](HWND child, LPARAM) -> BOOL {
            SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);
            return TRUE;
        }, 0);
    }
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

LRESULT FormPeer::ContextMenu(HWND source, LPARAM lParam) {
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    Control* owner = WithPopupMenu(ControlAround(source));
    if (!owner) return 0;
    if (lParam == -1) {  // from the keyboard: open at the control
        point = POINT{0, 0};
        ClientToScreen(WindowOf(*owner), &point);
    }
    owner->GetPopupMenu()->Popup(point.x, point.y);
    return 0;
}

std::unique_ptr<ControlPeer> Win32PeerFactory::CreatePeer(Form& form) { return std::make_unique<FormPeer>(desktop_, form); }

}  // namespace ui::win32

#include "child_peer.h"

#include <commctrl.h>
#include <windowsx.h>

#include <map>
#include <string>

#include "accessible.h"
#include "ui/form.h"

namespace ui::win32 {

namespace {

// The original procedure of each class we registered, by class atom: a window whose peer is
// already gone still needs its system class to clean up.
std::map<ATOM, WNDPROC>& BaseProcs() {
    static std::map<ATOM, WNDPROC> procs;
    return procs;
}

WNDPROC BaseProcOf(HWND window) {
    const auto found = BaseProcs().find(static_cast<ATOM>(GetClassWord(window, GCW_ATOM)));
    return found != BaseProcs().end() ? found->second : DefWindowProcW;
}

// Ids only count upwards, so siblings do not share one; ReflectToChild relies on that when it
// looks up a child by id.
int NextControlId() {
    static int next = kFirstControlId;
    return next++;
}

}  // namespace

const wchar_t* KitClass(HINSTANCE instance, const wchar_t* systemClass, const wchar_t* ownClass) {
    static std::map<std::wstring, std::wstring> names;
    const std::wstring key = systemClass ? std::wstring(L"system:") + systemClass : ownClass;
    if (const auto found = names.find(key); found != names.end()) return found->second.c_str();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    WNDPROC base = DefWindowProcW;
    std::wstring name = systemClass ? L"" : ownClass;
    if (systemClass) {
        if (!GetClassInfoExW(nullptr, systemClass, &windowClass)) {
            EnsureCommonControls();
            GetClassInfoExW(nullptr, systemClass, &windowClass);
        }
        base = windowClass.lpfnWndProc ? windowClass.lpfnWndProc : DefWindowProcW;
        name = std::wstring(L"Dalvoren") + systemClass;
        windowClass.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    } else {
        windowClass.style = CS_DBLCLKS;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    }
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = KitWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = name.c_str();
    const ATOM atom = RegisterClassExW(&windowClass);
    BaseProcs()[atom] = base;
    return names.emplace(key, name).first->second.c_str();
}

LRESULT CALLBACK KitWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = static_cast<WindowPeer*>(platform::win32::LinkedObject(window, message, lParam));
    if (!peer) return CallWindowProcW(BaseProcOf(window), window, message, wParam, lParam);
    // The one rule at the message boundary: nothing a handler raises crosses the window
    // procedure. It ends in the application's error box, and a handler that raised has handled
    // its message (0): the system's default would act behind the model's back (a close box's
    // WM_CLOSE would destroy a window whose close query failed).
    peer->Bind(window);
    LRESULT result = 0;
    if (!peer->Owner().App().Dispatch([&] { result = peer->Handle(message, wParam, lParam); })) return 0;
    return result;
}

LRESULT WindowPeer::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = Window();
    return CallWindowProcW(BaseProcOf(window), window, message, wParam, lParam);
}

void WindowPeer::DestroyNative() {
    // Unlinking comes first: messages sent during destruction then go to the original procedure
    // instead of a peer that is being torn down.
    platform::win32::UnlinkWindow(hwnd_);
    window_.reset();
    hwnd_ = nullptr;
}

// Only windows of the kit's classes are linked to peers (the hotkey window has an object of
// another kind).
Control* ControlOf(HWND window) {
    if (!window || reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC)) != KitWindowProc) return nullptr;
    auto* peer = platform::win32::LinkedAs<WindowPeer>(window);
    return peer ? &peer->Owner() : nullptr;
}

// The linked peer, not the control's: an owner-drawn list asks its parent to measure its lines
// while it is being created, before its control holds the peer.
ChildPeer* ChildPeerOf(HWND window) {
    // This property takes precedence over the link, so a window carrying it is answered by the
    // peer stored there, even if its class is not one of the kit's.
    if (auto* owner = static_cast<ChildPeer*>(GetPropW(window, kPartOfProperty))) return owner;
    if (!ControlOf(window)) return nullptr;
    auto* peer = platform::win32::LinkedAs<WindowPeer>(window);
    return peer->Owner().Parent() ? static_cast<ChildPeer*>(peer) : nullptr;  // forms have no parent
}

std::optional<LRESULT> ReflectToChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND child = nullptr;
    switch (message) {
        case WM_COMMAND:
            if (lParam == 0) return std::nullopt;  // a menu's or an accelerator's
            child = reinterpret_cast<HWND>(lParam);
            break;
        case WM_NOTIFY: child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom; break;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU) return std::nullopt;
            child = item->hwndItem;
            break;
        }
        // By number: the list sends it before CreateWindowExW has returned its handle.
        case WM_MEASUREITEM: {
            const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
            if (item->CtlType == ODT_MENU) return std::nullopt;
            child = GetDlgItem(parent, static_cast<int>(item->CtlID));
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: child = reinterpret_cast<HWND>(lParam); break;
        default: return std::nullopt;
    }
    ChildPeer* peer = child ? ChildPeerOf(child) : nullptr;
    if (auto answer = peer ? peer->Reflect(message, wParam, lParam) : std::nullopt) return answer;
    switch (message) {
        case WM_COMMAND: return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // The text colour too: a dark theme's face would hide the default black text.
            SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNTEXT));
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(FaceBrush());
        default: return std::nullopt;
    }
}

HWND WindowOf(Control& control) {
    return control.Peer() ? static_cast<HWND>(control.Peer()->NativeHandle()) : nullptr;
}

ChildPeer::~ChildPeer() {
    // The tooltip knows the tool by its window handle, so the hint must be removed while the
    // window still exists.
    RemoveHint();
    DestroyNative();
}

void ChildPeer::CreateOwn(const wchar_t* ownClass, DWORD style, DWORD exStyle) {
    // Set before Create, because Handle tests it for messages that arrive during creation.
    ownClass_ = true;
    Create(nullptr, style, exStyle, ownClass);
}

// The control needs a parent, and the parent's window has to be created before the child's.
HWND ChildPeer::NativeParent() const { return WindowOf(*control_.Parent()); }

void ChildPeer::Create(const wchar_t* systemClass, DWORD style, DWORD exStyle) { Create(systemClass, style, exStyle, nullptr); }

// Every control starts a group of its own for the dialog manager's arrow keys; radio buttons
// after the first of their parent join its group (their peer clears the flag).
void ChildPeer::Create(const wchar_t* systemClass, DWORD style, DWORD exStyle, const wchar_t* ownClass) {
    const RECT rect = PlacedRect();
    const DWORD visible = control_.Visible() ? WS_VISIBLE : 0;
    const DWORD disabled = control_.Enabled() ? 0 : WS_DISABLED;
    window_.reset(platform::win32::CreateLinkedWindow(
        static_cast<WindowPeer*>(this), exStyle, KitClass(Desktop().Instance(), systemClass, ownClass), Widen(control_.Text()).c_str(),
        style | WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP | visible | disabled, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, NativeParent(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())), Desktop().Instance()));
    Bind(window_.get());
    SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.GetFont())), FALSE);
    UpdateHint();
}

int ChildPeer::Dpi() const {
    const Form* form = control_.OwningForm();
    if (form && form->Peer()) return static_cast<const WindowPeer*>(form->Peer())->Dpi();
    return Desktop().SystemDpi();
}

// The font first: a kind may size its window to its text.
void ChildPeer::DpiChanged() {
    Update(Property::Font);
    Update(Property::Bounds);
    InvalidateRect(Window(), nullptr, TRUE);
}

void ChildPeer::PlaceWindow() {
    const RECT rect = PlacedRect();
    MoveWindow(Window(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ChildPeer::Update(Property what) {
    // A derived peer gets the first say; CheckPeer, for example, takes over Enabled to include the
    // state of its parents.
    if (UpdateKind(what)) return;
    HWND window = Window();
    switch (what) {
        case Property::Bounds: PlaceWindow(); break;
        case Property::Visible: {
            // Asked before the window is hidden, since hiding it may already move the focus.
            // SW_SHOWNA shows a window without activating it.
            const bool hadFocus = HoldsFocus();
            ShowWindow(window, control_.Visible() ? SW_SHOWNA : SW_HIDE);
            if (hadFocus && !control_.Visible()) PassFocusOn();
            break;
        }
        case Property::Enabled: {
            const bool hadFocus = HoldsFocus();
            EnableWindow(window, control_.Enabled() ? TRUE : FALSE);
            if (hadFocus && !control_.Enabled()) PassFocusOn();
            break;
        }
        case Property::Text:
            SetWindowTextW(window, Widen(control_.Text()).c_str());
            InvalidateRect(window, nullptr, TRUE);
            break;
        case Property::Font:
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.GetFont())), TRUE);
            InvalidateRect(window, nullptr, TRUE);
            break;
        case Property::Hint: UpdateHint(); break;
        // Our own classes draw everything off-screen first: no erase, no flicker.
        case Property::Paint: InvalidateRect(window, nullptr, FALSE); break;
        default: InvalidateRect(window, nullptr, TRUE); break;
    }
}

bool ChildPeer::HoldsFocus() const {
    HWND focus = GetFocus();
    // A child window inside the control, such as the edit field of a combo box, counts as the
    // control's own focus.
    return focus && (focus == Window() || IsChild(Window(), focus));
}

// A disabled or hidden control cannot keep the focus: the next tab stop of its window gets it,
// as the dialog manager does, so the keyboard keeps working (the system would leave the focus
// nowhere).
void ChildPeer::PassFocusOn(HWND lastPart) {
    HWND root = GetAncestor(Window(), GA_ROOT);
    if (!root) return;
    HWND next = GetNextDlgTabItem(root, lastPart ? lastPart : Window(), FALSE);
    if (!next || next == Window() || (lastPart && next == lastPart) || IsChild(Window(), next) || !IsWindowEnabled(next) ||
        !IsWindowVisible(next))
        next = root;
    SetFocus(next);
}

std::optional<LRESULT> ChildPeer::Reflect(UINT, WPARAM, LPARAM) { return std::nullopt; }

std::optional<LRESULT> PressablePeer::Reflect(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED || !Pressable()) return std::nullopt;
    control_.Click();
    return 0;
}

std::optional<LRESULT> PressablePeer::SpaceKey(UINT message, WPARAM wParam) {
    if (wParam != VK_SPACE) return std::nullopt;
    if (message == WM_KEYDOWN) SetPressed(true);
    if (message != WM_KEYUP || !Pressed()) return std::nullopt;
    SetPressed(false);
    control_.Click();
    return 0;
}

void ChildPeer::PaintContent(HDC dc, const RECT& client) { FillRect(dc, &client, FaceBrush()); }

LRESULT ChildPeer::Paint() {
    HWND window = Window();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // An exception is kept as text so that EndPaint still runs after BeginPaint.
    std::optional<std::string> error;
    try {
        PaintContent(dc, client);
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "Unknown error";
    }
    // Covers whatever was half drawn before the failure.
    if (error) FillRect(dc, &client, FaceBrush());
    EndPaint(window, &paint);
    // Reported after the paint has ended, and once: the box's own loop repaints this control.
    if (error && !paintErrorReported_) {
        // Set before the box opens, because a repaint during its loop can fail again and would
        // open another one.
        paintErrorReported_ = true;
        control_.App().ShowException(*error);
    }
    return 0;
}

LRESULT ChildPeer::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS) {
        if (Form* form = control_.OwningForm()) form->FocusChangedByUser(&control_);
        FocusMovedTo(Window());
    }
    if (!ownClass_) {
        // A field's label draws itself, so the system cannot find it: the field names it.
        if (message == WM_GETOBJECT && control_.LabelledBy()) {
            LRESULT answer = 0;
            HWND window = Window();
            // Looked up at each question: a screen reader may hold the answer longer than the form lives.
            const auto name = [window] {
                const Control* control = ControlOf(window);
                const Control* label = control ? control->LabelledBy() : nullptr;
                return label ? label->Text() : std::string();
            };
            if (AnswerGetObject(window, wParam, lParam, name, answer)) return answer;
        }
        return DefaultProc(message, wParam, lParam);
    }
    HWND window = Window();
    switch (message) {
        case WM_GETOBJECT: {
            LRESULT answer = 0;
            if (AnswerGetObject(window, wParam, lParam, answer)) return answer;
            break;
        }
        case WM_PAINT: return Paint();
        case WM_ERASEBKGND: return 1;
        case WM_GETFONT: return reinterpret_cast<LRESULT>(FontFor(control_.GetFont()));
        case WM_LBUTTONDOWN:
            pressed_ = true;
            SetCapture(window);
            return 0;
        case WM_LBUTTONUP: {
            const bool wasPressed = pressed_;
            pressed_ = false;
            if (GetCapture() == window) ReleaseCapture();
            RECT client;
            GetClientRect(window, &client);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (wasPressed && PtInRect(&client, point)) control_.Click();
            return 0;
        }
        case WM_CAPTURECHANGED: pressed_ = false; return 0;
        // The second press of a double-click: no click of its own when it is released.
        case WM_LBUTTONDBLCLK:
            pressed_ = false;
            control_.DblClick();
            return 0;
        default: break;
    }
    return DefaultProc(message, wParam, lParam);
}

HWND ChildPeer::Tooltip() const {
    Form* form = control_.OwningForm();
    if (!form || !form->Peer()) return nullptr;
    return static_cast<WindowPeer*>(form->Peer())->HintWindow();
}

// The result points into text, so the caller must keep that string alive and unchanged until the
// message is sent. The parent and window handles identify the tool and must be the same when
// adding, updating and deleting it. TTF_SUBCLASS lets the tooltip watch the mouse messages itself.
TOOLINFOW ChildPeer::ToolInfo(std::wstring& text) const {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(Window());
    tool.uId = reinterpret_cast<UINT_PTR>(Window());
    tool.lpszText = text.data();
    return tool;
}

void ChildPeer::UpdateHint() {
    HWND tooltip = Tooltip();
    if (!tooltip) return;
    std::wstring text = Widen(control_.Hint());
    TOOLINFOW tool = ToolInfo(text);
    const bool wanted = control_.ShowHint() && !text.empty();
    if (wanted && !hasTool_) {
        // A failed add leaves the flag false, so the next hint update tries again.
        hasTool_ = SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
    } else if (wanted) {
        SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        RemoveHint();
    }
}

void ChildPeer::RemoveHint() {
    if (!hasTool_) return;
    std::wstring none;
    TOOLINFOW tool = ToolInfo(none);
    // The form may no longer have a tooltip; the flag is cleared either way.
    if (HWND tooltip = Tooltip()) SendMessageW(tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    hasTool_ = false;
}

}  // namespace ui::win32

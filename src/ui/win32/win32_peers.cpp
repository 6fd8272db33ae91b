// Native peers: a form is a top-level window owned by the taskbar window; its controls are
// child windows of the form placed at their absolute client position (group boxes are
// drawn behind, not parents, so notifications reach the form).
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "gdi_canvas.h"
#include "ui/controls.h"
#include "win32_internal.h"

namespace ui::win32 {

namespace {

// Property name under which LinkControl stores the Control pointer on a window. ControlOf and
// UnlinkControl look it up by the same string, so all three must keep using this constant.
constexpr const wchar_t* kControlProperty = L"Dalvoren.Control";

// Client position of a control in its form: the sum of the offsets of its parents.
POINT FormOffset(const Control& control) {
    POINT point{0, 0};
    // The loop stops before the form, the one ancestor without a parent, because its bounds are a
    // screen position and not an offset. A button at (10, 20) in a group at (100, 50) gets the
    // offset (100, 50), so AbsoluteRect places it at (110, 70).
    for (const Control* c = control.Parent(); c && c->Parent(); c = c->Parent()) {
        point.x += c->Bounds().left;
        point.y += c->Bounds().top;
    }
    return point;
}

RECT AbsoluteRect(const Control& control) {
    const POINT offset = FormOffset(control);
    const Rect& b = control.Bounds();
    return RECT{offset.x + b.left, offset.y + b.top, offset.x + b.Right(), offset.y + b.Bottom()};
}

// Checks the control's own flag and those of its parents, leaving out the form. The parents matter
// because controls in a group box are native children of the form, so Windows would not hide them
// along with the group.
bool EffectivelyVisible(const Control& control) {
    for (const Control* c = &control; c && c->Parent(); c = c->Parent())
        if (!c->Visible()) return false;
    return true;
}

// The high bit of GetKeyState means the key is down. The state belongs to the input message being
// processed, so it matches the key press that PreTranslate hands on.
ShiftState CurrentShift() {
    return ShiftState{(GetKeyState(VK_SHIFT) & 0x8000) != 0, (GetKeyState(VK_CONTROL) & 0x8000) != 0,
                      (GetKeyState(VK_MENU) & 0x8000) != 0};
}

// The control with a pop-up menu nearest to the given one, walking up to the form.
Control* WithPopupMenu(Control* control) {
    while (control && !control->GetPopupMenu()) control = control->Parent();
    return control;
}

bool WantsHandCursor(const Control* control) {
    // A hand cursor on a parent also covers the controls inside it. A null control gives false, so
    // the result of ControlAt can be passed in unchecked.
    for (; control; control = control->Parent())
        if (control->GetCursor() == Cursor::HandPoint) return true;
    return false;
}

// The deepest control of a form under a client point.
Control* ControlAt(Control& parent, POINT point) {
    // Children are tried in list order and the first hit wins. The same point goes down unchanged
    // because AbsoluteRect is in form coordinates at each level. A hidden child hides its whole
    // subtree from the search, and a nested control is found just where it overlaps its parents.
    for (Control* child : parent.Children()) {
        if (!child->Visible()) continue;
        const RECT rect = AbsoluteRect(*child);
        if (PtInRect(&rect, point)) {
            Control* deeper = ControlAt(*child, point);
            return deeper ? deeper : child;
        }
    }
    return nullptr;
}

UINT TextAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::Center: return DT_CENTER;
        case Alignment::Right: return DT_RIGHT;
        case Alignment::Left: break;
    }
    return DT_LEFT;
}

void PaintLabel(Label& label, HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    // ControlProc suppresses the background erase, so the whole client area has to be filled here
    // before the text is drawn transparently over it.
    FillRect(dc, &client, FaceBrush());
    platform::win32::SelectGuard font(dc, FontFor(label.GetFont()));
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = Widen(label.Caption());
    // DT_NOPREFIX shows an ampersand in the caption as it is instead of turning it into an
    // underline.
    const UINT format = TextAlignment(label.GetAlignment()) | DT_NOPREFIX |
                        (label.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
    // The shadow goes first so that the real text, drawn at the unshifted position, covers it
    // where the two overlap.
    if (label.ShadowColor()) {
        RECT shadow = client;
        OffsetRect(&shadow, label.ShadowOffset(), label.ShadowOffset());
        SetTextColor(dc, ToColorRef(*label.ShadowColor()));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
    }
    SetTextColor(dc, ToColorRef(label.Enabled() ? label.GetFont().color : Color{0xFF000011u}));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client, format);
}

void PaintImage(Image& image, HWND window, HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, FaceBrush());
    if (image.Picture().Empty()) return;
    const HICON icon = static_cast<HICON>(image.Picture().Native());
    // The icon is drawn as a square with the side of the shorter edge. In a centred 100 by 60
    // window the size is 60, x is (100 - 60) / 2 = 20 and y is 0.
    const int size = std::min(client.right, client.bottom);
    const int x = image.Center() ? (client.right - size) / 2 : 0;
    const int y = image.Center() ? (client.bottom - size) / 2 : 0;
    DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
}

// Window procedure of our own child classes: labels, images and custom-painted controls.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Control* control = ControlOf(window);
    // Messages sent while CreateWindowExW is still running arrive before LinkControl, and those
    // sent after UnlinkControl find no control either. Both get the default handling.
    if (!control) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also validates the update region. Without the BeginPaint and EndPaint
            // pair Windows would go on sending WM_PAINT.
            HDC dc = BeginPaint(window, &paint);
            control->App().Dispatch([&] {
                // The concrete types are tested first, so CustomPaint is asked just for controls
                // that are neither labels nor images. A control that fits no branch still gets its
                // background filled, since nothing else erases it.
                if (auto* label = dynamic_cast<Label*>(control)) {
                    PaintLabel(*label, window, dc);
                } else if (auto* image = dynamic_cast<Image*>(control)) {
                    PaintImage(*image, window, dc);
                } else if (control->CustomPaint()) {
                    RECT client;
                    GetClientRect(window, &client);
                    GdiCanvas canvas(dc, client);
                    control->Paint(canvas);
                } else {
                    RECT client;
                    GetClientRect(window, &client);
                    FillRect(dc, &client, FaceBrush());
                }
            });
            EndPaint(window, &paint);
            return 0;
        }
        // Reports the background as erased. The WM_PAINT branches cover it themselves, and a
        // separate erase would flicker.
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONUP: {
            RECT client;
            GetClientRect(window, &client);
            const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // Letting go of the button outside the client area cancels the click.
            if (PtInRect(&client, point)) control->Click();
            return 0;
        }
        // A double click arrives as down, up, double click, up, so the control sees Click,
        // DblClick and Click again. The message is sent because the window classes carry
        // CS_DBLCLKS.
        case WM_LBUTTONDBLCLK: control->DblClick(); return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Peer of a control with a window of its own. The control must belong to a form whose peer already
// exists, because that form's window becomes the parent. The peer keeps a reference to the control
// and owns the window, and Update carries later changes of the control over to it.
class ChildPeer : public ControlPeer {
public:
    explicit ChildPeer(Control& control) : control_(control) {
        const HWND form = WindowOf(*control.OwningForm());
        const RECT rect = AbsoluteRect(control);
        const auto [className, style, exStyle] = NativeClass();
        // The parent is the form even for a control inside a group box, which is why the position
        // comes from AbsoluteRect and the initial visibility from EffectivelyVisible. For a child
        // window the menu parameter carries the control id.
        window_.reset(CreateWindowExW(exStyle, className, Widen(control.Text()).c_str(),
                                      style | WS_CHILD | WS_CLIPSIBLINGS | (EffectivelyVisible(control) ? WS_VISIBLE : 0),
                                      rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, form,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextId())), State().instance,
                                      nullptr));
        LinkControl(window_.get(), &control_);
        SendMessageW(window_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control.GetFont())), FALSE);
        if (!control.Enabled()) EnableWindow(window_.get(), FALSE);
        if (auto* list = dynamic_cast<ListBox*>(&control)) SyncItems(*list);
        // Does nothing while the form has no tooltip window yet. FormPeer::CreateTooltip later
        // asks each child peer again.
        UpdateHint();
    }

    ~ChildPeer() override {
        // The tool is identified by the window handle, so it has to go while the window still
        // exists. The link is cut next, so that messages sent while window_ is released after this
        // body no longer reach the control.
        RemoveHint();
        UnlinkControl(window_.get());
    }

    void* NativeHandle() const override { return window_.get(); }

    void Update(Property what) override {
        HWND window = window_.get();
        // A control that draws itself says when it needs a repaint (Invalidate); its other
        // changes show at the next one.
        const bool selfPainted = control_.CustomPaint() && what != Property::Paint && what != Property::Bounds &&
                                 what != Property::Visible && what != Property::Enabled && what != Property::Hint;
        if (selfPainted) {
            if (what == Property::Text) SetWindowTextW(window, Widen(control_.Text()).c_str());
            return;
        }
        switch (what) {
            case Property::Bounds: {
                const RECT rect = AbsoluteRect(control_);
                MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
                // Controls inside this one are sibling windows under the form, so moving this
                // window does not move them. Each recomputes its absolute position and passes the
                // change on to its own children.
                for (Control* child : control_.Children())
                    if (child->Peer()) child->Peer()->Update(Property::Bounds);
                break;
            }
            case Property::Visible:
                // Visibility is worked out anew for each window, so a child that was hidden on its
                // own stays hidden when its parent is shown again. SW_SHOWNA shows the window
                // without activating it.
                ShowWindow(window, EffectivelyVisible(control_) ? SW_SHOWNA : SW_HIDE);
                for (Control* child : control_.Children())
                    if (child->Peer()) child->Peer()->Update(Property::Visible);
                break;
            case Property::Enabled: EnableWindow(window, control_.Enabled() ? TRUE : FALSE); break;
            case Property::Text:
                SetWindowTextW(window, Widen(control_.Text()).c_str());
                InvalidateRect(window, nullptr, TRUE);
                break;
            case Property::Font:
                SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor(control_.GetFont())), TRUE);
                InvalidateRect(window, nullptr, TRUE);
                break;
            case Property::Items:
                if (auto* list = dynamic_cast<ListBox*>(&control_)) SyncItems(*list);
                break;
            case Property::ItemIndex:
                // An index of -1 clears the selection. LB_SETCURSEL does not send LBN_SELCHANGE,
                // so a change made by the program does not come back through Command as one made
                // by the user.
                if (auto* list = dynamic_cast<ListBox*>(&control_))
                    SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(list->ItemIndex()), 0);
                break;
            case Property::Hint: UpdateHint(); break;
            case Property::Paint:
                // Custom painting draws everything off-screen first: no erase, no flicker.
                InvalidateRect(window, nullptr, FALSE);
                break;
            default: InvalidateRect(window, nullptr, TRUE); break;
        }
    }

    // Notifications of the standard controls, sent to the form.
    void Command(UINT code) {
        // The form receives the WM_COMMAND message and FormPeer::Command forwards its code here.
        // The selection is reported before Click or DblClick, so the control has been told the new
        // index by the time those run.
        if (auto* list = dynamic_cast<ListBox*>(&control_)) {
            const int index = static_cast<int>(SendMessageW(window_.get(), LB_GETCURSEL, 0, 0));
            if (code == LBN_SELCHANGE) {
                list->SelectionChangedByUser(index);
                list->Click();
            } else if (code == LBN_DBLCLK) {
                list->SelectionChangedByUser(index);
                list->DblClick();
            }
        } else if (dynamic_cast<Button*>(&control_) && code == BN_CLICKED) {
            control_.Click();
        }
    }

private:
    static int NextId() {
        // One counter serves the child windows of all forms. The number does not identify a
        // control later on, because FormPeer::Command finds the control by its window handle.
        static int next = kFirstControlId;
        return next++;
    }

    // Picks the window class, style and extended style by the control's type, with the
    // self-painting class as the fallback. LBS_NOTIFY is what makes a list box send the
    // notifications that Command handles, and LBS_NOINTEGRALHEIGHT keeps it at the exact height of
    // its bounds instead of rounding to whole rows.
    std::tuple<const wchar_t*, DWORD, DWORD> NativeClass() const {
        if (dynamic_cast<ListBox*>(&control_))
            return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        if (auto* button = dynamic_cast<Button*>(&control_))
            return {L"BUTTON", (button->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0};
        if (dynamic_cast<Label*>(&control_)) return {kLabelClass, 0, 0};
        if (dynamic_cast<Image*>(&control_)) return {kImageClass, 0, 0};
        return {kPaintClass, 0, 0};
    }

    void SyncItems(ListBox& list) {
        HWND window = window_.get();
        // Redrawing is off while the list is emptied and refilled, so the intermediate states are
        // not shown. That is also why the window has to be invalidated once redrawing is back on.
        SendMessageW(window, WM_SETREDRAW, FALSE, 0);
        const int top = static_cast<int>(SendMessageW(window, LB_GETTOPINDEX, 0, 0));
        SendMessageW(window, LB_RESETCONTENT, 0, 0);
        for (const std::string& item : list.Items())
            SendMessageW(window, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
        SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(list.ItemIndex()), 0);
        // Restored after the selection, because LB_SETCURSEL scrolls the selected row into view
        // and would override it. A list that was scrolled to row 40 returns there if it is still
        // long enough, even when row 2 is selected.
        SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(top, 0)), 0);
        SendMessageW(window, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(window, nullptr, TRUE);
    }

    HWND Tooltip() const;

    // The parent and the window handle together identify the tool, so adding, updating and
    // deleting must all build it here. The result points into the caller's string, which has to
    // outlive the SendMessageW call. TTF_SUBCLASS lets the tooltip watch the mouse itself, so no
    // messages need relaying.
    TOOLINFOW ToolInfo(std::wstring& text) const {
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = GetParent(window_.get());
        tool.uId = reinterpret_cast<UINT_PTR>(window_.get());
        tool.lpszText = text.data();
        return tool;
    }

    void UpdateHint() {
        HWND tooltip = Tooltip();
        if (!tooltip) return;
        std::wstring text = Widen(control_.Hint());
        TOOLINFOW tool = ToolInfo(text);
        const bool wanted = control_.ShowHint() && !text.empty();
        // A wanted hint is added the first time and updated afterwards; an empty or switched-off
        // one is removed. hasTool_ is set from the reply of TTM_ADDTOOLW, so a failed attempt is
        // repeated at the next hint change.
        if (wanted && !hasTool_) {
            hasTool_ = SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
        } else if (wanted) {
            SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
        } else {
            RemoveHint();
        }
    }

    void RemoveHint() {
        if (!hasTool_) return;
        std::wstring none;
        TOOLINFOW tool = ToolInfo(none);
        SendMessageW(Tooltip(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        hasTool_ = false;
    }

    Control& control_;
    platform::win32::UniqueWindow window_;
    bool hasTool_ = false;
};

// Group boxes have no window of their own: the form draws their frames behind its
// controls, so there is no stacking order to get wrong.
class GroupPeer : public ControlPeer {
public:
    // Creating or destroying the peer changes what the form has to draw, so both invalidate the
    // area of the frame.
    explicit GroupPeer(GroupBox& group) : group_(group) { Invalidate(); }
    ~GroupPeer() override { Invalidate(); }
    void* NativeHandle() const override { return nullptr; }
    void Update(Property what) override {
        if (what == Property::Hint) return;
        Invalidate();
        // The contained controls are windows of the form and notice neither a move nor a hiding of
        // the group, so these two changes are handed on to their peers.
        if (what == Property::Bounds || what == Property::Visible) {
            for (Control* child : group_.Children())
                if (child->Peer()) child->Peer()->Update(what);
        }
    }

private:
    void Invalidate() {
        Form* form = group_.OwningForm();
        HWND window = form ? WindowOf(*form) : nullptr;
        // The form may have no window yet, and then there is nothing to repaint.
        if (!window) return;
        const RECT rect = AbsoluteRect(group_);
        InvalidateRect(window, &rect, TRUE);
    }
    GroupBox& group_;
};

// Draws the outer frame before descending, so nested groups appear on top of it. The descent goes
// through controls of other types too, and a hidden control takes its whole subtree out of the
// drawing.
void PaintGroupBoxes(Control& parent, HDC dc) {
    for (Control* child : parent.Children()) {
        if (!child->Visible()) continue;
        if (auto* group = dynamic_cast<GroupBox*>(child)) {
            platform::win32::SelectGuard font(dc, FontFor(group->GetFont()));
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc, &metrics);
            RECT frame = AbsoluteRect(*group);
            // Lowers the top edge by half a text line so that it runs through the middle of the
            // caption. With a text height of 16 the edge sits 8 pixels below the top of the group.
            frame.top += metrics.tmHeight / 2;
            DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
            const std::wstring caption = Widen(group->Caption());
            if (!caption.empty()) {
                SIZE size{};
                GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
                const RECT origin = AbsoluteRect(*group);
                // Leaves two pixels of background on either side of the caption. For a caption 50
                // pixels wide the box spans 8 to 62 from the left edge of the group and the text
                // 10 to 60. Filling it interrupts the frame line drawn just before.
                RECT text{origin.left + 8, origin.top, origin.left + 8 + size.cx + 4, origin.top + metrics.tmHeight};
                FillRect(dc, &text, FaceBrush());
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, ToColorRef(group->GetFont().color));
                TextOutW(dc, text.left + 2, text.top, caption.c_str(), static_cast<int>(caption.size()));
            }
        }
        PaintGroupBoxes(*child, dc);
    }
}

class FormPeer;
FormPeer* FormPeerOf(HWND window);

// Peer of a form. It owns the top-level window and the tooltip window shared by the form's
// controls. FormProc finds the peer through a window property and passes messages to Handle, which
// deals with those of the form and the notifications of its child windows.
class FormPeer : public ControlPeer {
public:
    explicit FormPeer(Form& form) : form_(form) {
        const std::wstring className = Widen(form.Name());
        RegisterFormClass(className);
        const auto [style, exStyle] = Styles();
        // An owned window stays above its owner. A form without an owner, or whose owner has no
        // peer yet, is owned by the application window instead.
        HWND owner = form.Owner() && form.Owner()->Peer() ? WindowOf(*form.Owner()) : State().appWindow;
        RECT rect = OuterRect(style, exStyle);
        window_.reset(CreateWindowExW(exStyle, className.c_str(), Widen(form.Caption()).c_str(), style, rect.left,
                                      rect.top, rect.right - rect.left, rect.bottom - rect.top, owner, nullptr,
                                      State().instance, nullptr));
        LinkControl(window_.get(), &form_);
        // From here on FormProc delivers messages to this peer; the ones sent during creation went
        // to DefWindowProcW. The control link set just before lets ControlOf recognise the form's
        // window too.
        SetPropW(window_.get(), L"Dalvoren.FormPeer", this);
        RebuildMenu();
        UpdateIcon();
    }

    ~FormPeer() override {
        // The tooltip window is owned by the form window and Windows would destroy it together
        // with its owner, so it is released first. Both properties go before the window does, so
        // messages sent during its destruction no longer reach this object.
        tooltip_.reset();
        RemovePropW(window_.get(), L"Dalvoren.FormPeer");
        UnlinkControl(window_.get());
        window_.reset();
    }

    HWND Tooltip() const { return tooltip_.get(); }
    void* NativeHandle() const override { return window_.get(); }

    void Update(Property what) override {
        HWND window = window_.get();
        switch (what) {
            case Property::Visible:
                if (form_.Visible()) {
                    // Centring happens before the first showing, so the window does not jump, and
                    // is not repeated later, so a position the user chose survives hiding. The
                    // posted message delays creating the tooltip until the message loop runs
                    // again.
                    if (!shownOnce_ && form_.Position() == FormPosition::ScreenCenter) Center();
                    if (!shownOnce_) PostMessageW(window, WM_DALVOREN_HINTS, 0, 0);
                    shownOnce_ = true;
                    ShowWindow(window, SW_SHOW);
                    SetForegroundWindow(window);
                    FocusFirstControl();
                } else {
                    ShowWindow(window, SW_HIDE);
                }
                break;
            case Property::Text: SetWindowTextW(window, Widen(form_.Caption()).c_str()); break;
            case Property::Bounds:
            case Property::Style: {
                const auto [style, exStyle] = Styles();
                // Setting the style replaces all its bits, so WS_VISIBLE has to be put back for a
                // visible form.
                SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(style | (form_.Visible() ? WS_VISIBLE : 0)));
                SetWindowLongPtrW(window, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
                const RECT rect = OuterRect(style, exStyle);
                // The topmost state can be changed through SetWindowPos but not by writing the
                // extended style. SWP_FRAMECHANGED makes Windows apply the new border styles.
                SetWindowPos(window, form_.StayOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, SWP_NOACTIVATE | SWP_FRAMECHANGED);
                break;
            }
            case Property::Menu: RebuildMenu(); break;
            case Property::Icon: UpdateIcon(); break;
            case Property::Enabled: EnableWindow(window, form_.Enabled() ? TRUE : FALSE); break;
            default: InvalidateRect(window, nullptr, TRUE); break;
        }
    }

    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) {
        HWND window = window_.get();
        switch (message) {
            // Handled without DefWindowProcW, which would destroy the window at once; the form
            // decides what closing means.
            case WM_CLOSE: form_.Close(); return 0;
            case WM_DALVOREN_HINTS: CreateTooltip(); return 0;
            case WM_PAINT: {
                PAINTSTRUCT paint;
                HDC dc = BeginPaint(window, &paint);
                // Just the group frames are drawn here. The class brush has erased the background
                // during BeginPaint, and WS_CLIPCHILDREN keeps the drawing off the control
                // windows.
                PaintGroupBoxes(form_, dc);
                EndPaint(window, &paint);
                return 0;
            }
            case WM_COMMAND: return Command(wParam, lParam);
            case WM_CONTEXTMENU: return ContextMenu(reinterpret_cast<HWND>(wParam), lParam);
            case WM_SETCURSOR:
                // Child windows offer this message to their parent before acting on it, so the
                // form sets the cursor for its controls as well. Returning TRUE stops them from
                // setting their own.
                if (LOWORD(lParam) == HTCLIENT && HandCursorUnderMouse()) {
                    SetCursor(LoadCursorW(nullptr, IDC_HAND));
                    return TRUE;
                }
                break;
            case WM_CTLCOLORSTATIC:
            case WM_CTLCOLORBTN:
                SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
                return reinterpret_cast<LRESULT>(FaceBrush());
            case WM_ACTIVATE:
                if (LOWORD(wParam) != WA_INACTIVE && lastFocus_ && IsWindow(lastFocus_)) SetFocus(lastFocus_);
                else if (LOWORD(wParam) == WA_INACTIVE) lastFocus_ = GetFocus();
                break;
            default:
                // The rest of the private range from WM_USER up to, but not including, WM_APP
                // belongs to the form. A message that has a case of its own above does not get
                // here.
                if (message >= WM_USER && message < WM_APP) {
                    form_.DeliverMessage(message, wParam, lParam);
                    return 0;
                }
                break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

private:
    static void RegisterFormClass(const std::wstring& name) {
        WNDCLASSEXW existing{};
        existing.cbSize = sizeof existing;
        // The class is named after the form, so a second form of the same name uses the one
        // already registered.
        if (GetClassInfoExW(State().instance, name.c_str(), &existing)) return;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = FormProc;
        windowClass.hInstance = State().instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour used as a class brush must be passed plus one, so that colour 0 is not
        // taken for no brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = name.c_str();
        RegisterClassExW(&windowClass);
    }

    static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        FormPeer* peer = FormPeerOf(window);
        if (!peer) return DefWindowProcW(window, message, wParam, lParam);
        LRESULT result = 0;
        bool handled = false;
        peer->form_.App().Dispatch([&] {
            result = peer->Handle(message, wParam, lParam);
            handled = true;
        });
        // If Handle does not run to its end inside Dispatch, handled stays false and the message
        // still gets its default processing.
        return handled ? result : DefWindowProcW(window, message, wParam, lParam);
    }

    std::pair<DWORD, DWORD> Styles() const {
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
            // Without WS_POPUP this would be an overlapped window, which Windows gives a title
            // bar.
            case BorderStyle::None: style |= WS_POPUP; break;
        }
        // The minimize and maximize boxes need the system menu, so they are nested under it. With
        // all three icons on, a sizeable form gets both boxes, a single-border form just the
        // minimize box, and a dialog neither.
        if (icons.systemMenu && form_.GetBorderStyle() != BorderStyle::None) {
            style |= WS_SYSMENU;
            if (icons.minimize && form_.GetBorderStyle() != BorderStyle::Dialog) style |= WS_MINIMIZEBOX;
            if (icons.maximize && form_.GetBorderStyle() == BorderStyle::Sizeable) style |= WS_MAXIMIZEBOX;
        }
        return {style, exStyle};
    }

    // The form's bounds hold the outer top-left corner but the size of the client area. Bounds of
    // 100, 100 to 500, 400 might grow to 92, 69 to 508, 408 with the frame; the shift by 8 and 31
    // then gives 100, 100 to 516, 439.
    RECT OuterRect(DWORD style, DWORD exStyle) const {
        const Rect& b = form_.Bounds();
        RECT rect{b.left, b.top, b.Right(), b.Bottom()};
        AdjustWindowRectEx(&rect, style, form_.Menu() != nullptr, exStyle);
        OffsetRect(&rect, b.left - rect.left, b.top - rect.top);
        return rect;
    }

    void CreateTooltip() {
        if (tooltip_ || !EnsureCommonControls()) return;
        tooltip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                       window_.get(), nullptr, State().instance, nullptr));
        // Peers created before this point found no tooltip in UpdateHint, so their hints are
        // registered now.
        UpdateHints(form_);
    }

    static void UpdateHints(Control& parent) {
        for (Control* child : parent.Children()) {
            if (child->Peer()) child->Peer()->Update(Property::Hint);
            UpdateHints(*child);
        }
    }

    void Center() {
        RECT rect;
        GetWindowRect(window_.get(), &rect);
        RECT work;
        // The work area leaves out the taskbar. With an area of 1920 by 1040 at the origin, a
        // window of 416 by 339 goes to (752, 350). The zero size passed below is ignored because
        // of SWP_NOSIZE.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        SetWindowPos(window_.get(), nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void FocusFirstControl() {
        // Searches breadth first: controls directly on the form come before nested ones. The list
        // grows during the loop, which can move its storage, so it is walked by index and not by
        // iterator.
        std::vector<Control*> pending(form_.Children().begin(), form_.Children().end());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Control* control = pending[i];
            if (control->CanFocus() && control->Enabled() && EffectivelyVisible(*control) && control->Peer()) {
                SetFocus(WindowOf(*control));
                return;
            }
            pending.insert(pending.end(), control->Children().begin(), control->Children().end());
        }
        SetFocus(window_.get());
    }

    void RebuildMenu() {
        HMENU old = GetMenu(window_.get());
        HMENU fresh = form_.Menu() ? BuildMenu(form_.Menu()->Items(), true) : nullptr;
        // SetMenu does not free the menu it replaces, so the old one is destroyed afterwards, once
        // it is detached. A null menu removes the menu bar.
        SetMenu(window_.get(), fresh);
        if (old) DestroyMenu(old);
        DrawMenuBar(window_.get());
    }

    void UpdateIcon() {
        HICON icon = static_cast<HICON>(form_.GetIcon().Native());
        // A form without an icon borrows the one of the application window.
        if (!icon) icon = reinterpret_cast<HICON>(SendMessageW(State().appWindow, WM_GETICON, ICON_BIG, 0));
        SendMessageW(window_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(window_.get(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }

    LRESULT Command(WPARAM wParam, LPARAM lParam) {
        const UINT code = HIWORD(wParam);
        const UINT id = LOWORD(wParam);
        // A non-zero lParam is the window of the control that sent the notification. Group boxes
        // have no window to be linked, so the linked child windows found here belong to a
        // ChildPeer and the cast holds.
        if (lParam != 0) {
            Control* control = ControlOf(reinterpret_cast<HWND>(lParam));
            if (control && control->Peer()) static_cast<ChildPeer*>(control->Peer())->Command(code);
            return 0;
        }
        // This test comes before the menu lookup, so a menu item must not use the values of IDOK
        // or IDCANCEL as its command: it would be treated as Enter or Esc.
        if (id == IDOK || id == IDCANCEL) {
            // Enter and Esc from the dialog manager press the default or the cancel button.
            if (Button* button = FindButton(id == IDOK)) button->Click();
            return 0;
        }
        if (form_.Menu()) {
            if (MenuItem* item = form_.Menu()->FindCommand(LOWORD(wParam))) item->Click();
        }
        return 0;
    }

    // Looks for the default button when isDefault is true and for the cancel button otherwise. The
    // first enabled, visible match wins, direct children of the form first; without a match the
    // key press does nothing.
    Button* FindButton(bool isDefault) {
        std::vector<Control*> pending(form_.Children().begin(), form_.Children().end());
        for (std::size_t i = 0; i < pending.size(); ++i) {
            if (auto* button = dynamic_cast<Button*>(pending[i])) {
                if ((isDefault ? button->Default() : button->Cancel()) && button->Enabled() && button->Visible())
                    return button;
            }
            pending.insert(pending.end(), pending[i]->Children().begin(), pending[i]->Children().end());
        }
        return nullptr;
    }

    LRESULT ContextMenu(HWND source, LPARAM lParam) {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        Control* control = ControlOf(source);
        // Group boxes have no window, so a right click on one names the form as its source. The
        // control is then looked up by position; if none is there, the form itself remains.
        if (control == &form_ || !control) {
            POINT client = point;
            ScreenToClient(window_.get(), &client);
            if (Control* under = ControlAt(form_, client)) control = under;
        }
        // The menu may come from a parent of the clicked control. For the keyboard case below, the
        // position is therefore that of the control that owns the menu.
        Control* owner = WithPopupMenu(control);
        if (!owner) return 0;
        if (lParam == -1) {  // from the keyboard: open at the control
            const RECT rect = AbsoluteRect(*owner);
            point = POINT{rect.left, rect.top};
            ClientToScreen(window_.get(), &point);
        }
        owner->GetPopupMenu()->Popup(point.x, point.y);
        return 0;
    }

    bool HandCursorUnderMouse() {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(window_.get(), &point);
        return WantsHandCursor(ControlAt(form_, point));
    }

    Form& form_;
    platform::win32::UniqueWindow window_;
    platform::win32::UniqueWindow tooltip_;
    HWND lastFocus_ = nullptr;
    // Stays true when the form is hidden again, so the centring and the tooltip request belong to
    // the first showing.
    bool shownOnce_ = false;
};

FormPeer* FormPeerOf(HWND window) { return static_cast<FormPeer*>(GetPropW(window, L"Dalvoren.FormPeer")); }

// Defined after FormPeer because it calls one of its members. It returns null until the form has a
// peer and that peer has created its tooltip, and UpdateHint then gives up quietly.
HWND ChildPeer::Tooltip() const {
    Form* form = control_.OwningForm();
    if (!form || !form->Peer()) return nullptr;
    return static_cast<FormPeer*>(form->Peer())->Tooltip();
}

void AppendItems(HMENU menu, const MenuItem& parent) {
    // Counts the inserted items and not the list index, so skipping a hidden item leaves no gap in
    // the positions.
    UINT position = 0;
    for (const auto& item : parent.Items()) {
        if (!item->Visible()) continue;
        std::wstring caption = Widen(item->Caption());
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE;
        // This id comes back in WM_COMMAND, where FormPeer::Command uses it to find the item.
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
                // The submenu becomes part of the menu it is inserted into, so destroying the top
                // menu frees it too.
                info.hSubMenu = CreatePopupMenu();
                AppendItems(info.hSubMenu, *item);
            }
        }
        InsertMenuItemW(menu, position++, TRUE, &info);
    }
}

}  // namespace

Control* ControlOf(HWND window) { return static_cast<Control*>(GetPropW(window, kControlProperty)); }
void LinkControl(HWND window, Control* control) { SetPropW(window, kControlProperty, control); }
void UnlinkControl(HWND window) {
    if (window) RemovePropW(window, kControlProperty);
}

// Null for a control without a peer and also for a group box, whose peer has no window. Callers
// have to expect both.
HWND WindowOf(Control& control) {
    return control.Peer() ? static_cast<HWND>(control.Peer()->NativeHandle()) : nullptr;
}

// An ordinary colour is already in the byte order of COLORREF. For a system colour the low byte is
// the index, so one ending in 0x0F gives GetSysColor(15), the button face of the current theme.
COLORREF ToColorRef(Color color) {
    if (!colors::IsSystem(color)) return color.bgr;
    return GetSysColor(static_cast<int>(color.bgr & 0xFF));
}

// The brush belongs to the system and must not be deleted by callers.
HBRUSH FaceBrush() { return GetSysColorBrush(COLOR_BTNFACE); }

// Returns a cached font, created on first use and kept until the program ends. Callers share the
// handle and must not delete it. The colour is not part of the key because the painting code sets
// it separately.
HFONT FontFor(const Font& font) {
    using Key = std::tuple<std::string, int, bool, bool>;
    static std::map<Key, platform::win32::UniqueFont> cache;
    const Key key{font.name, font.size, font.bold, font.underline};
    auto found = cache.find(key);
    if (found != cache.end()) return found->second.get();
    // The classic dialog font has no Cyrillic under every system; its modern successor does.
    const std::string face = font.name == "MS Sans Serif" ? "Tahoma" : font.name;
    platform::win32::WindowDc screen(nullptr);
    // Converts points to pixels; the minus sign asks for the character height without the internal
    // leading. At 96 dpi a size of 8 gives 8 * 96 / 72 = 10.67, which MulDiv rounds to 11, so the
    // height is -11.
    const int height = -MulDiv(font.size, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    HFONT created = CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, font.underline ? TRUE : FALSE,
                                FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                DEFAULT_PITCH | FF_DONTCARE, Widen(face).c_str());
    return cache.emplace(key, platform::win32::UniqueFont(created)).first->second.get();
}

// The caller owns the returned menu. Once SetMenu has attached it to a window, it is destroyed
// with that window or by RebuildMenu when replaced.
HMENU BuildMenu(const MenuItem& root, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    AppendItems(menu, root);
    return menu;
}

std::unique_ptr<ControlPeer> CreateFormPeer(Form& form) { return std::make_unique<FormPeer>(form); }

std::unique_ptr<ControlPeer> CreateChildPeer(Control& control) {
    // Tested first because ChildPeer would give a group box a window of its own.
    if (auto* group = dynamic_cast<GroupBox*>(&control)) return std::make_unique<GroupPeer>(*group);
    return std::make_unique<ChildPeer>(control);
}

void RegisterControlClasses(HINSTANCE instance) {
    // Must run before the first label, image or self-painted control gets its peer. The three
    // classes share ControlProc, which chooses by the type of the linked control and not by class
    // name. They have no background brush, since painting covers the background.
    for (const wchar_t* name : {kLabelClass, kImageClass, kPaintClass}) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = ControlProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = name;
        RegisterClassExW(&windowClass);
    }
}

bool PreTranslate(MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    // Starts at the window that has the keyboard focus and climbs to the nearest one linked to a
    // control, which may be the form itself. A key press in a window without any linked ancestor
    // is left alone.
    HWND window = message.hwnd;
    Control* control = nullptr;
    while (window && !(control = ControlOf(window))) window = GetParent(window);
    if (!control) return false;
    return control->KeyDown(static_cast<std::uint16_t>(message.wParam), CurrentShift());
}

}  // namespace ui::win32

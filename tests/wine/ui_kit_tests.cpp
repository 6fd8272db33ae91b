// The widget kit's forms and the peer machinery against the real system under Wine: the
// window link from the first message on, notifications reflected to the child's peer, the
// click rules of self-drawn controls, a paint error reported once, the second-copy question's
// ways of closing, tab order and the focused control, and the tray icon: its notifications, its
// size and the shell's events of notification version 4.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/edit.h"
#include "ui/file_edit.h"
#include "ui/form.h"
#include "ui/menu.h"
#include "ui/radio.h"
#include "ui/speed_button.h"
#include "ui/timer.h"
#include "ui/tray_icon.h"
#include "ui/win32/child_peer.h"
#include "ui/win32/win32_internal.h"
#include "resource.h"
#include "platform/win32/win32_system.h"
#include "wine/support/real_input.h"
#include "wine/support/win32_app.h"

namespace {

// Aware of the system's DPI before any window is made, as the program's manifest makes it: the
// tray test run at 120, 144 and 192 DPI (e2e_tray_sizes) reads the real metrics.
const bool kDpiAware = SetProcessDPIAware();

testing_support::Win32App& TheDesktop() { return testing_support::TheWin32App(); }

HWND WindowOf(ui::Control& control) { return static_cast<HWND>(control.Peer()->NativeHandle()); }

void Pump() { TheDesktop().App().ProcessMessages(); }

// The real system, for the fields that look for files.
platform::win32::Win32System system_;

int ScreenDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// A form that records every window message its native window procedure gets, including those
// sent while CreateWindowExW runs.
class RecordingForm : public ui::Form {
public:
    RecordingForm() : ui::Form(TheDesktop().App(), "KitTestForm") {
        SetCaption("Kit test");
        SetBorderStyle(ui::BorderStyle::Single);
        SetBorderIcons({.systemMenu = true, .minimize = false, .maximize = false});
        SetBounds({40, 40, 300, 200});
    }
};

// Watches for standard message boxes from another thread and answers each with a message; counts
// the boxes it saw.
class BoxWatcher {
public:
    BoxWatcher(UINT message, WPARAM wParam, LPARAM lParam, bool toFocusedChild = false)
        : thread_([=, this] {
              std::set<HWND> seen;
              while (!stop_) {
                  HWND box = FindWindowW(L"#32770", nullptr);
                  if (box && IsWindowVisible(box) && !seen.count(box)) {
                      seen.insert(box);
                      ++boxes_;
                      Sleep(50);
                      HWND target = box;
                      if (toFocusedChild) target = GetDlgItem(box, IDYES) ? GetDlgItem(box, IDYES) : GetDlgItem(box, IDOK);
                      PostMessageW(target, message, wParam, lParam);
                  }
                  Sleep(20);
              }
          }) {}
    ~BoxWatcher() {
        stop_ = true;
        thread_.join();
    }
    int Boxes() const { return boxes_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> boxes_{0};
    std::thread thread_;
};

TEST(KitForms, MinimumTrackingSizeIsAnsweredAtTheDisplaysScale) {
    RecordingForm form;
    form.SetMinTrackSize(411, 244);
    form.Show();
    MINMAXINFO info{};
    SendMessageW(WindowOf(form), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const int dpi = ScreenDpi();
    EXPECT_EQ(info.ptMinTrackSize.x, MulDiv(411, dpi, 96));
    EXPECT_EQ(info.ptMinTrackSize.y, MulDiv(244, dpi, 96));
    form.Hide();
}

// Each move or frame change of a shown window costs a round to the display server, and the
// window's first show is on the program's start path.
std::vector<UINT> windowMoves;
LRESULT CALLBACK RecordMoves(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_WINDOWPOSCHANGING) {
        const UINT flags = reinterpret_cast<const WINDOWPOS*>(sent->lParam)->flags;
        if (!(flags & SWP_NOMOVE) || (flags & SWP_FRAMECHANGED)) windowMoves.push_back(flags);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(KitForms, ACentredFormIsMadeInPlaceWithItsMenuBarAndItsFirstShowMovesNothing) {
    RecordingForm form;
    form.SetPosition(ui::FormPosition::ScreenCenter);
    ui::MainMenu menu(TheDesktop().App(), "KitTestMenu");
    menu.Add("Item", "Menu");
    form.SetMenu(&menu);
    form.CreateWindowHandle();
    HWND window = WindowOf(form);
    ASSERT_NE(GetMenu(window), nullptr);
    RECT made{}, work{};
    GetWindowRect(window, &made);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(made.left, work.left + (work.right - work.left - (made.right - made.left)) / 2);
    EXPECT_EQ(made.top, work.top + (work.bottom - work.top - (made.bottom - made.top)) / 2);

    windowMoves.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordMoves, nullptr, GetCurrentThreadId());
    form.Show();
    UnhookWindowsHookEx(hook);
    EXPECT_TRUE(windowMoves.empty()) << "first move or frame change, flags " << std::hex << windowMoves.front();
    RECT shown{}, client{};
    GetWindowRect(window, &shown);
    EXPECT_TRUE(EqualRect(&made, &shown));
    // The menu bar is outside the designed client area, which keeps its size.
    GetClientRect(window, &client);
    const int dpi = ScreenDpi();
    EXPECT_EQ(client.bottom, MulDiv(200, dpi, 96));
    form.Hide();
}

// A control's rectangle in its native parent's client area.
RECT PlacedIn(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT Designed(const ui::Rect& b, int dpi) {
    return RECT{MulDiv(b.left, dpi, 96), MulDiv(b.top, dpi, 96), MulDiv(b.left + b.width, dpi, 96),
                MulDiv(b.top + b.height, dpi, 96)};
}

int FontHeight(HWND window) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

// A move to monitors of other scales (sent in process: Wine has one DPI for every monitor): the
// window takes the place suggested, every control's bounds and font come from the design at
// the new DPI, nested ones in their container too, and the way back ends exactly where it began.
TEST(KitDpi, AChangeOfDpiScalesEveryControlFromItsDesignAndTheWayBackEndsWhereItBegan) {
    RecordingForm form;
    ui::GroupBox group(&form, "group");
    group.SetCaption("Group");
    group.SetBounds({8, 8, 180, 90});
    ui::Button inner(&group, "inner");
    inner.SetCaption("Inner");
    inner.SetBounds({11, 21, 75, 25});
    ui::Edit edit(&form, "edit");
    edit.SetBounds({8, 105, 145, 21});
    ui::Button ok(&form, "ok");
    ok.SetCaption("OK");
    ok.SetBounds({197, 13, 75, 25});
    form.Show();
    Pump();
    const int systemDpi = ScreenDpi();
    std::map<ui::Control*, RECT> before;
    for (ui::Control* control : std::initializer_list<ui::Control*>{&group, &inner, &edit, &ok})
        before[control] = PlacedIn(WindowOf(*control));
    RECT start{};
    GetWindowRect(WindowOf(form), &start);

    for (const int dpi : {144, 192, 120, systemDpi}) {
        SCOPED_TRACE(dpi);
        RECT suggested{start.left + 7, start.top + 5, start.left + 7 + MulDiv(start.right - start.left, dpi, 96),
                       start.top + 5 + MulDiv(start.bottom - start.top, dpi, 96)};
        SendMessageW(WindowOf(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        Pump();
        RECT now{};
        GetWindowRect(WindowOf(form), &now);
        EXPECT_TRUE(EqualRect(&now, &suggested));
        for (ui::Control* control : std::initializer_list<ui::Control*>{&group, &inner, &edit, &ok}) {
            SCOPED_TRACE(control->Name());
            const RECT placed = PlacedIn(WindowOf(*control));
            const RECT designed = Designed(control->Bounds(), dpi);
            EXPECT_TRUE(EqualRect(&placed, &designed))
                << placed.left << "," << placed.top << "," << placed.right << "," << placed.bottom;
        }
        EXPECT_EQ(FontHeight(WindowOf(ok)), -MulDiv(8, dpi, 72));
        EXPECT_EQ(FontHeight(WindowOf(edit)), -MulDiv(8, dpi, 72));
    }
    for (const auto& [control, rect] : before) {
        const RECT placed = PlacedIn(WindowOf(*control));
        EXPECT_TRUE(EqualRect(&placed, &rect)) << control->Name();
    }
    form.Hide();
}

// A window opens on a monitor: where its designed place lies on none, on the nearest one, as
// far in as its size lets it; a place on a monitor is kept.
TEST(KitDpi, AWindowWhosePlaceLiesOnNoMonitorOpensOnTheNearest) {
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    struct Case {
        int left, top;
        bool kept;
    };
    const int away = MulDiv(screen.right + screen.bottom, 96, ScreenDpi()) * 2;  // on no monitor
    for (const Case& place : {Case{40, 40, true}, Case{away, 40, false}, Case{-away, -away, false},
                              Case{40, away, false}, Case{away, away, false}}) {
        SCOPED_TRACE(std::to_string(place.left) + "," + std::to_string(place.top));
        RecordingForm form;
        form.SetBounds({place.left, place.top, 300, 200});
        form.CreateWindowHandle();
        RECT rect{};
        GetWindowRect(WindowOf(form), &rect);
        RECT client{};
        GetClientRect(WindowOf(form), &client);
        EXPECT_EQ(client.right, MulDiv(300, ScreenDpi(), 96)) << "the size stays the design's";
        if (place.kept) {
            EXPECT_EQ(rect.left, MulDiv(place.left, ScreenDpi(), 96));
            EXPECT_EQ(rect.top, MulDiv(place.top, ScreenDpi(), 96));
            continue;
        }
        EXPECT_NE(MonitorFromRect(&rect, MONITOR_DEFAULTTONULL), nullptr);
        EXPECT_GE(rect.left, work.left);
        EXPECT_GE(rect.top, work.top);
        EXPECT_LE(rect.right, work.right);
        EXPECT_LE(rect.bottom, work.bottom);
    }
}

TEST(KitForms, ButtonNotificationsReachTheButtonThroughItsForm) {
    RecordingForm form;
    ui::Button ok(&form, "OK");
    ok.SetCaption("OK");
    ok.SetBounds({10, 10, 75, 25});
    int clicks = 0;
    ok.OnClick = [&] { ++clicks; };
    form.Show();
    SendMessageW(WindowOf(ok), BM_CLICK, 0, 0);
    EXPECT_EQ(clicks, 1);
    form.Hide();
}

TEST(KitForms, TabOrderAndTheActiveControlDecideTheFocus) {
    RecordingForm form;
    ui::Button a(&form, "a"), b(&form, "b"), c(&form, "c");
    int top = 10;
    for (ui::Button* button : {&a, &b, &c}) {
        button->SetCaption(button->Name());
        button->SetBounds({10, top, 75, 25});
        top += 30;
    }
    form.SetTabOrder({&c, &a, &b});
    form.Show();
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(c)) << "the first control of the tab order gets the focus";
    EXPECT_EQ(GetNextDlgTabItem(WindowOf(form), WindowOf(c), FALSE), WindowOf(a));
    EXPECT_EQ(GetNextDlgTabItem(WindowOf(form), WindowOf(a), FALSE), WindowOf(b));
    // The user moves the focus: the form knows; the program moves it: the window follows.
    SetFocus(WindowOf(b));
    EXPECT_EQ(form.ActiveControl(), &b);
    form.SetActiveControl(&a);
    EXPECT_EQ(GetFocus(), WindowOf(a));
    form.Hide();
}

// Types one letter as the keyboard would, into whatever has the focus.
void TypeKey(WORD key, bool shift = false) {
    std::vector<INPUT> inputs;
    auto press = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    if (shift) press(VK_SHIFT, false);
    press(key, false);
    press(key, true);
    if (shift) press(VK_SHIFT, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    for (int i = 0; i < 5; ++i) {
        Pump();
        Sleep(10);
    }
}

// The field that had the focus has it again when its window comes back: from another window,
// and from an error box; the next key typed goes into it.
TEST(KitFocus, ReactivationAndAnErrorBoxGiveTheFocusBackToTheField) {
    RecordingForm form;
    ui::Edit first(&form, "first"), second(&form, "second");
    first.SetBounds({10, 10, 120, 21});
    second.SetBounds({10, 40, 120, 21});
    form.Show();
    Pump();
    SetFocus(WindowOf(second));

    RecordingForm other;
    other.SetBounds({360, 40, 200, 100});
    other.Show();
    Pump();
    ASSERT_EQ(GetForegroundWindow(), WindowOf(other));
    SetForegroundWindow(WindowOf(form));
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(second)) << "after re-activation";
    TypeKey('A');
    EXPECT_EQ(second.Text(), "a");
    other.Hide();

    {
        BoxWatcher watcher(WM_COMMAND, IDOK, 0);
        TheDesktop().App().ShowException("Invalid file name - C:\\a|.");
        EXPECT_EQ(watcher.Boxes(), 1);
    }
    Pump();
    EXPECT_EQ(GetFocus(), WindowOf(second)) << "after the error box";
    TypeKey('B');
    EXPECT_EQ(second.Text(), "ab");
    EXPECT_EQ(first.Text(), "");
    form.Hide();
}

// Disabling or hiding the focused control passes the focus to the next tab stop, so Tab,
// arrows and Space keep working.
TEST(KitFocus, ADisabledOrHiddenFocusedControlPassesTheFocusToTheNextTabStop) {
    RecordingForm form;
    ui::Button a(&form, "a"), b(&form, "b"), c(&form, "c");
    int top = 10;
    for (ui::Button* button : {&a, &b, &c}) {
        button->SetCaption(button->Name());
        button->SetBounds({10, top, 75, 25});
        top += 30;
    }
    form.SetTabOrder({&a, &b, &c});
    form.Show();
    Pump();
    SetFocus(WindowOf(b));
    b.SetEnabled(false);
    EXPECT_EQ(GetFocus(), WindowOf(c)) << "disabled";
    EXPECT_EQ(form.ActiveControl(), &c);
    c.SetVisible(false);
    EXPECT_EQ(GetFocus(), WindowOf(a)) << "hidden";
    // The one stop left keeps it; disabled too, the focus goes to the form, never nowhere.
    a.SetEnabled(false);
    EXPECT_EQ(GetFocus(), WindowOf(form));
    form.Hide();
}

// The caption of the window with the focus.
std::string Focused() {
    wchar_t text[64] = {};
    GetWindowTextW(GetFocus(), text, 64);
    char narrow[256] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow, sizeof narrow, nullptr, nullptr);
    return narrow;
}

// The dialog keys, pressed on the keyboard: Tab reaches every button (flat tool-bar buttons
// too), Space and Enter press the focused one, Enter elsewhere the default button, Esc the
// cancel button; the arrows check the radio button they move to and stay in its group.
TEST(KitDialogKeys, TabEnterEscSpaceAndArrowsAsInADialog) {
    RecordingForm form;
    ui::SpeedButton tool(&form, "tool");
    tool.SetCaption("tool");
    tool.SetBounds({4, 4, 74, 25});
    // The radio buttons in a group box, as the task editor's days: the keys walk into its window.
    ui::GroupBox days(&form, "days");
    days.SetBounds({4, 34, 110, 90});
    ui::RadioButton first(&days, "first"), second(&days, "second"), third(&days, "third");
    int top = 16;
    for (ui::RadioButton* radio : {&first, &second, &third}) {
        radio->SetCaption(radio->Name());
        radio->SetBounds({10, top, 100, 20});
        top += 22;
    }
    first.SetChecked(true);
    ui::Button ok(&form, "ok"), cancel(&form, "cancel");
    ok.SetCaption("ok");
    ok.SetBounds({120, 140, 75, 25});
    ok.SetDefault(true);
    cancel.SetCaption("cancel");
    cancel.SetBounds({200, 140, 75, 25});
    cancel.SetCancel(true);
    std::vector<std::string> log;
    tool.OnClick = [&] { log.push_back("tool"); };
    ok.OnClick = [&] { log.push_back("ok"); };
    cancel.OnClick = [&] { log.push_back("cancel"); };
    form.SetTabOrder({&tool, &first, &second, &third, &ok, &cancel});
    form.Show();
    Pump();

    EXPECT_EQ(Focused(), "first") << "the first control that takes the focus by itself";
    TypeKey(VK_TAB, true);
    EXPECT_EQ(Focused(), "tool") << "a flat button is a tab stop";
    TypeKey(VK_SPACE);
    TypeKey(VK_RETURN);
    EXPECT_EQ(log, (std::vector<std::string>{"tool", "tool"}));

    TypeKey(VK_TAB);
    EXPECT_EQ(Focused(), "first");
    TypeKey(VK_DOWN);
    EXPECT_EQ(Focused(), "second");
    EXPECT_TRUE(second.Checked());
    EXPECT_FALSE(first.Checked());
    TypeKey(VK_DOWN);
    TypeKey(VK_DOWN);  // round to the first: the arrows stay inside the group box
    EXPECT_EQ(Focused(), "first");
    EXPECT_TRUE(first.Checked());

    log.clear();
    TypeKey(VK_RETURN);  // on a radio button: the default button
    TypeKey(VK_ESCAPE);
    EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel"}));
    log.clear();
    SetFocus(WindowOf(cancel));
    TypeKey(VK_RETURN);  // the focused button, not the default one
    TypeKey(VK_SPACE);
    EXPECT_EQ(log, (std::vector<std::string>{"cancel", "cancel"}));
    TypeKey(VK_TAB);
    EXPECT_EQ(Focused(), "tool") << "round to the first stop";
    form.Hide();
}

void ClickMouse(ui::Control& control) { testing_support::ClickRealMouse(WindowOf(control)); }

bool Framed(HWND button) { return (GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON; }

// The default frame shows which button Enter presses, as the dialog manager shows it: the
// focused push button, else the default one; by Tab and by mouse alike, and a field's browse
// button is a push button like any other.
TEST(KitDialogKeys, TheDefaultFrameIsOnTheButtonThatEnterPresses) {
    RecordingForm form;
    ui::FileNameEdit field(&form, "field", system_.Get().files);
    field.SetBounds({10, 10, 200, 21});
    ui::Edit other(&form, "other");
    other.SetBounds({10, 40, 200, 21});
    ui::Button ok(&form, "ok"), apply(&form, "apply");
    ok.SetCaption("ok");
    ok.SetBounds({10, 140, 75, 25});
    ok.SetDefault(true);
    apply.SetCaption("apply");
    apply.SetBounds({90, 140, 75, 25});
    std::vector<std::string> log;
    ok.OnClick = [&] { log.push_back("ok"); };
    apply.OnClick = [&] { log.push_back("apply"); };
    form.SetTabOrder({&field, &other, &ok, &apply});
    form.Show();
    Pump();
    HWND browse = GetWindow(WindowOf(field), GW_HWNDNEXT);
    ASSERT_EQ(GetWindowTextLengthW(browse), 3) << "the browse button follows its field";

    struct Step {
        const char* what;
        std::function<void()> act;
        HWND framed;
    };
    const Step steps[] = {
        {"the field, from the start", [] {}, WindowOf(ok)},
        {"Tab to the browse button", [] { TypeKey(VK_TAB); }, browse},
        {"the mouse into the other field", [&] { ClickMouse(other); }, WindowOf(ok)},
        {"Tab twice, to apply", [] { TypeKey(VK_TAB); TypeKey(VK_TAB); }, WindowOf(apply)},
        {"the mouse into the field", [&] { ClickMouse(field); }, WindowOf(ok)},
        {"Shift+Tab from the field round to apply", [] { TypeKey(VK_TAB, true); }, WindowOf(apply)},
    };
    for (const Step& step : steps) {
        step.act();
        for (HWND button : {WindowOf(ok), WindowOf(apply), browse})
            EXPECT_EQ(Framed(button), button == step.framed) << step.what << ": " << std::hex << button;
    }
    TypeKey(VK_RETURN);
    ClickMouse(other);
    TypeKey(VK_RETURN);
    EXPECT_EQ(log, (std::vector<std::string>{"apply", "ok"}));
    form.Hide();
}

// A window closed with the focus on a control that is then disabled or hidden (a reset as it
// closes) comes back with the focus on the next tab stop, not nowhere.
TEST(KitFocus, AWindowReopenedAfterItsFocusedControlWentFocusesTheNextTabStop) {
    const std::pair<const char*, std::function<void(ui::Control&)>> ways[] = {
        {"disabled", [](ui::Control& c) { c.SetEnabled(false); }},
        {"hidden", [](ui::Control& c) { c.SetVisible(false); }},
    };
    for (const auto& [what, away] : ways) {
        RecordingForm form;
        ui::Edit first(&form, "first"), second(&form, "second");
        ui::FileNameEdit third(&form, "third", system_.Get().files);
        ui::Edit fourth(&form, "fourth");
        int top = 10;
        for (ui::Edit* edit : std::initializer_list<ui::Edit*>{&first, &second, &third, &fourth}) {
            edit->SetBounds({10, top, 200, 21});
            top += 30;
        }
        form.Show();
        Pump();
        ClickMouse(second);
        ASSERT_EQ(GetFocus(), WindowOf(second)) << what;
        form.Hide();
        Pump();
        away(second);
        away(third);  // its browse button goes with it
        form.Show();
        Pump();
        EXPECT_EQ(GetFocus(), WindowOf(fourth)) << what;
        TypeKey('A');
        EXPECT_EQ(fourth.Text(), "a") << what << ": the keyboard goes on";
        form.Hide();
    }
}

// A focused field disabled while its window is up passes the focus on, its browse button too.
TEST(KitFocus, ADisabledFieldOrBrowseButtonPassesTheFocusOn) {
    RecordingForm form;
    ui::FileNameEdit field(&form, "field", system_.Get().files);
    field.SetBounds({10, 10, 200, 21});
    ui::Edit next(&form, "next");
    next.SetBounds({10, 40, 200, 21});
    form.Show();
    Pump();
    HWND browse = GetWindow(WindowOf(field), GW_HWNDNEXT);
    for (HWND focused : {WindowOf(field), browse}) {
        field.SetEnabled(true);
        SetFocus(focused);
        field.SetEnabled(false);
        EXPECT_EQ(GetFocus(), WindowOf(next)) << std::hex << focused;
    }
    form.Hide();
}

TEST(KitForms, StayOnTopMakesATopmostWindow) {
    RecordingForm form;
    form.SetStayOnTop(true);
    form.Show();
    EXPECT_TRUE(GetWindowLongPtrW(WindowOf(form), GWL_EXSTYLE) & WS_EX_TOPMOST);
    form.Hide();
}

// A click is a press and a release on the control; the second click of a double-click starts
// nothing of its own, and a press elsewhere released over the control is no click.
TEST(KitClicks, SelfDrawnControlsClickOncePerPressAndRelease) {
    RecordingForm form;
    ui::Image slot(&form, "slot");
    ui::Image other(&form, "other");
    slot.SetBounds({10, 10, 32, 32});
    other.SetBounds({60, 10, 32, 32});
    int clicks = 0, doubles = 0;
    slot.OnClick = [&] { ++clicks; };
    slot.OnDblClick = [&] { ++doubles; };
    form.Show();
    HWND cell = WindowOf(slot);
    const LPARAM inside = MAKELPARAM(5, 5);

    struct Case {
        const char* what;
        std::vector<std::pair<HWND, UINT>> messages;
        int clicks;
        int doubles;
    };
    const Case cases[] = {
        {"a click", {{cell, WM_LBUTTONDOWN}, {cell, WM_LBUTTONUP}}, 1, 0},
        {"a double-click", {{cell, WM_LBUTTONDOWN}, {cell, WM_LBUTTONUP}, {cell, WM_LBUTTONDBLCLK}, {cell, WM_LBUTTONUP}}, 1, 1},
        {"a release without a press", {{cell, WM_LBUTTONUP}}, 0, 0},
        {"a press elsewhere released here", {{WindowOf(other), WM_LBUTTONDOWN}, {cell, WM_LBUTTONUP}}, 0, 0},
    };
    for (const Case& c : cases) {
        clicks = doubles = 0;
        for (const auto& [window, message] : c.messages) SendMessageW(window, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, inside);
        ReleaseCapture();
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(doubles, c.doubles) << c.what;
    }
    // Released outside the control: no click.
    clicks = 0;
    SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(cell, WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(clicks, 0);
    form.Hide();
}

class FailingPaint : public ui::CustomControl {
public:
    using ui::CustomControl::CustomControl;
    void Paint(ui::Canvas&) override {
        ++paints;
        throw std::runtime_error("Canvas does not allow drawing");
    }
    int paints = 0;
};

TEST(KitPainting, APaintErrorIsReportedOnceAndTheControlDrawnEmpty) {
    RecordingForm form;
    FailingPaint gauge(&form, "gauge");
    gauge.SetBounds({10, 10, 100, 20});
    BoxWatcher watcher(WM_COMMAND, IDOK, 0);
    form.Show();
    for (int i = 0; i < 5; ++i) {
        InvalidateRect(WindowOf(gauge), nullptr, FALSE);
        UpdateWindow(WindowOf(gauge));
        Pump();
        Sleep(100);
    }
    EXPECT_GE(gauge.paints, 5) << "each repaint tries again";
    EXPECT_EQ(watcher.Boxes(), 1);
    form.Hide();
}

// A close handler that raises has handled the close: the error box comes once and the window
// stays, on screen and in the model; without the error the same keys close it.
void PressAltF4() {
    INPUT inputs[4]{};
    const WORD keys[4] = {VK_MENU, VK_F4, VK_F4, VK_MENU};
    for (int i = 0; i < 4; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        inputs[i].ki.wVk = keys[i];
        inputs[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, inputs, sizeof(INPUT));
}

TEST(KitErrors, AHandlerThatRaisesInTheCloseKeepsTheWindowAndShowsOneBox) {
    struct Case {
        const char* what;
        bool inQuery;
    };
    for (const Case c : {Case{"close query", true}, Case{"close", false}}) {
        RecordingForm form;
        int asked = 0;
        if (c.inQuery) {
            form.OnCloseQuery = [&](bool&) { ++asked; throw std::runtime_error("Cannot close now"); };
        } else {
            form.OnClose = [&](ui::CloseAction&) { ++asked; throw std::runtime_error("Cannot close now"); };
        }
        form.Show();
        Pump();
        HWND window = WindowOf(form);
        SetForegroundWindow(window);
        Pump();
        {
            BoxWatcher watcher(WM_COMMAND, IDOK, 0);
            PressAltF4();
            for (int i = 0; i < 30 && watcher.Boxes() == 0; ++i) {
                Pump();
                Sleep(20);
            }
            Pump();
            EXPECT_EQ(watcher.Boxes(), 1) << c.what;
        }
        EXPECT_EQ(asked, 1) << c.what;
        EXPECT_TRUE(IsWindow(window)) << c.what;
        EXPECT_TRUE(IsWindowVisible(window)) << c.what;
        EXPECT_TRUE(form.Visible()) << c.what;

        form.OnCloseQuery = nullptr;
        form.OnClose = nullptr;
        SetForegroundWindow(window);
        Pump();
        PressAltF4();
        for (int i = 0; i < 30 && form.Visible(); ++i) {
            Pump();
            Sleep(20);
        }
        EXPECT_FALSE(form.Visible()) << c.what;
    }
}

// Only No and Esc end the second copy; the close box, Alt+F4 and WM_CLOSE continue like Yes.
TEST(KitMessageBoxes, TheConfirmBoxAnswersNoOnlyToNoAndEsc) {
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool toButton;
        ui::ModalResult answer;
    };
    const Case cases[] = {
        {"No", WM_COMMAND, IDNO, 0, false, ui::ModalResult::No},
        {"Yes", WM_COMMAND, IDYES, 0, false, ui::ModalResult::Yes},
        {"Esc", WM_KEYDOWN, VK_ESCAPE, 0x00010001, true, ui::ModalResult::No},
        {"WM_CLOSE", WM_CLOSE, 0, 0, false, ui::ModalResult::Yes},
        {"the close box or Alt+F4", WM_SYSCOMMAND, SC_CLOSE, 0, false, ui::ModalResult::Yes},
    };
    for (const Case& c : cases) {
        BoxWatcher watcher(c.message, c.wParam, c.lParam, c.toButton);
        EXPECT_EQ(TheDesktop().App().Confirm("Run a second copy"), c.answer) << c.what;
    }
}

// Runs the message loop for the given time.
void PumpFor(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        Pump();
    }
}

TEST(KitTimers, WholeSecondTimersTickTogetherAndOthersOnTheirOwn) {
    // Started 300 ms apart, so timers of their own would tick at different moments; each tick
    // notes the time of the system's timer message that brought it.
    std::map<std::string, std::vector<LONG>> ticks;
    std::vector<std::unique_ptr<ui::Timer>> timers;
    for (const auto& [name, interval] : {std::pair{"first second", 1000u}, {"two seconds", 2000u},
                                         {"second second", 1000u}, {"quarter", 250u}}) {
        timers.push_back(std::make_unique<ui::Timer>(TheDesktop().App(), name, interval));
        timers.back()->OnTimer = [&ticks, name = std::string(name)] { ticks[name].push_back(GetMessageTime()); };
        PumpFor(300);
    }
    PumpFor(2600);
    timers.clear();

    ASSERT_GE(ticks["first second"].size(), 3u);
    ASSERT_GE(ticks["two seconds"].size(), 1u);
    ASSERT_GE(ticks["second second"].size(), 2u);
    const std::set<LONG> beats(ticks["first second"].begin(), ticks["first second"].end());
    for (const char* name : {"two seconds", "second second"}) {
        for (LONG at : ticks[name]) EXPECT_TRUE(beats.contains(at)) << name << " ticked apart from the beat at " << at;
    }
    // A quarter-second timer keeps its pace: about 11 ticks in its 2.9 s.
    EXPECT_GE(ticks["quarter"].size(), 8u);
}

// A write that ends early (a system call that throws through the peer) must not leave the
// peer deaf to the user; a nested write must not end the outer one's silence.
TEST(KitEcho, AWriteScopeEndsOnEveryWayOutAndKeepsAnOuterOne) {
    ui::win32::EchoGuard echo;
    {
        const auto outer = echo.Writing();
        { const auto inner = echo.Writing(); }
        EXPECT_TRUE(echo.Echo());
    }
    EXPECT_FALSE(echo.Echo());
    try {
        const auto writing = echo.Writing();
        throw std::runtime_error("the write failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(echo.Echo());
}

}  // namespace

namespace {

// The texts of the visible tooltip windows, which is how the tray shows a notification.
std::vector<std::wstring> ShownTips() {
    std::vector<std::wstring> texts;
    EnumWindows(
        [](HWND window, LPARAM found) {
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (IsWindowVisible(window) && lstrcmpiW(name, L"tooltips_class32") == 0) {
                wchar_t text[512] = {};
                SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 500, nullptr);
                reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(text);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// Whether a notification or tip holding `text` comes on screen within a minute, the loop served.
bool TipShows(const wchar_t* text) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 60000) {
        Pump();
        for (const std::wstring& tip : ShownTips())
            if (tip.find(text) != std::wstring::npos) return true;
        Sleep(20);
    }
    return false;
}

}  // namespace

TEST(KitTray, NotificationsShowInTheTrayOneAfterTheOther) {
    ui::Application& app = TheDesktop().App();
    ui::TrayIcon tray(app);
    tray.SetIcon(app.ProgramIcon());
    tray.SetHint("Kit tray");
    tray.SetActive(true);
    tray.Notify("Горячая клавиша не работает", "первое сообщение", ui::NotifyKind::Warning);
    tray.Notify("Клавиши не набраны", "второе сообщение");
    ASSERT_TRUE(tray.ShowingNotification());
    EXPECT_EQ(tray.ShowingNotification()->text, "первое сообщение");

    const auto shows = TipShows;
    // The first shows alone; the second once the first has gone (Wine's tray never says so:
    // the limit moves the queue on).
    const DWORD start = GetTickCount();
    EXPECT_TRUE(shows(L"первое сообщение"));
    for (const std::wstring& tip : ShownTips()) EXPECT_EQ(tip.find(L"второе"), std::wstring::npos);
    EXPECT_TRUE(shows(L"второе сообщение"));
    EXPECT_GE(GetTickCount() - start, ui::kNotificationLimit - 100);
    EXPECT_EQ(tray.ShowingNotification()->text, "второе сообщение");
    EXPECT_TRUE(tray.QueuedNotifications().empty());
}

namespace {

// The icon group's images as the resource holds them: the sizes drawn, and each image's bits.
std::map<int, std::vector<unsigned char>> ProgramIconImages() {
#pragma pack(push, 2)
    struct GroupEntry {
        BYTE width, height, colours, reserved;
        WORD planes, bitCount;
        DWORD bytes;
        WORD id;
    };
#pragma pack(pop)
    std::map<int, std::vector<unsigned char>> images;
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC group = FindResourceW(module, MAKEINTRESOURCEW(IDI_DALVOREN), RT_GROUP_ICON);
    if (!group) return images;
    const auto* header = static_cast<const WORD*>(LockResource(LoadResource(module, group)));
    const auto* entries = reinterpret_cast<const GroupEntry*>(header + 3);
    for (WORD i = 0; i < header[2]; ++i) {
        HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entries[i].id), RT_ICON);
        const auto* bits = static_cast<const unsigned char*>(LockResource(LoadResource(module, image)));
        images[entries[i].width ? entries[i].width : 256].assign(bits, bits + SizeofResource(module, image));
    }
    return images;
}

// The icon's pixels in 32 bits, drawn on black.
std::vector<DWORD> IconPixels(HICON icon, int size) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
    GdiFlush();
    std::vector<DWORD> pixels(static_cast<const DWORD*>(bits), static_cast<const DWORD*>(bits) + size * size);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

// The shell's callback in version 4: the event in the low word of lParam, the icon's number in
// the high one, the point (the cursor, or the icon when the keyboard chose it) in wParam.
void ShellEvent(UINT event, int x, int y) {
    SendMessageW(TheDesktop().Desktop().TaskbarWindow(), ui::win32::WM_DALVOREN_TRAY, MAKEWPARAM(x, y),
                 MAKELPARAM(event, 1));
}

}  // namespace

TEST(KitTray, TheIconFileHoldsAnImageDrawnForEachSizeTheShellAsks) {
    const auto images = ProgramIconImages();
    for (int size : {16, 20, 24, 32, 40, 48}) EXPECT_TRUE(images.contains(size)) << size << " pixels";

    // The notification area's icon is the one drawn for its size, not another one scaled: 16
    // pixels at 96 DPI, 20 at 120, 24 at 144, 32 at 192.
    ASSERT_TRUE(kDpiAware);
    const int size = MulDiv(16, ScreenDpi(), 96);
    EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), size);
    HICON shown = TheDesktop().Desktop().NotificationAreaIcon();
    ASSERT_TRUE(shown);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(shown, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(bitmap.bmWidth, size);
    ASSERT_TRUE(images.contains(size));
    std::vector<unsigned char> bits = images.at(size);
    HICON drawn = CreateIconFromResourceEx(bits.data(), static_cast<DWORD>(bits.size()), TRUE, 0x00030000, size,
                                           size, 0);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(IconPixels(shown, size), IconPixels(drawn, size));
    DestroyIcon(drawn);
}

TEST(KitTray, TheShellsVersion4EventsReachTheIconAndItsMenuOpensAtTheirPoint) {
    ui::Application& app = TheDesktop().App();
    ui::TrayIcon tray(app);
    ui::PopupMenu menu(app, "KitTrayMenu");
    int shown = 0;
    int clicks = 0;
    int doubleClicks = 0;
    menu.Add("Show", "Показать", [&] { ++shown; });
    menu.Add("Quit", "Выход", [] {});
    tray.SetPopupMenu(&menu);
    tray.OnClick = [&] { ++clicks; };
    tray.OnDblClick = [&] { ++doubleClicks; };
    tray.SetHint("Kit tray");
    tray.SetActive(true);

    ShellEvent(NIN_SELECT, 10, 10);     // a single click
    ShellEvent(NIN_KEYSELECT, 10, 10);  // Enter or Space on the icon
    ShellEvent(WM_LBUTTONDBLCLK, 10, 10);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(doubleClicks, 1);

    // Shift+F10 on the icon: the menu opens at the point given, and the keyboard chooses in it.
    RECT menuRect{};
    std::thread user([&] {
        HWND popup = nullptr;
        for (int i = 0; i < 250 && !(popup = FindWindowW(L"#32768", nullptr)); ++i) Sleep(20);
        if (!popup) return;
        GetWindowRect(popup, &menuRect);
        INPUT keys[4] = {};
        const WORD codes[2] = {VK_DOWN, VK_RETURN};
        for (int i = 0; i < 4; ++i) {
            keys[i].type = INPUT_KEYBOARD;
            keys[i].ki.wVk = codes[i / 2];
            keys[i].ki.dwFlags = i % 2 ? KEYEVENTF_KEYUP : 0;
        }
        SendInput(4, keys, sizeof(INPUT));
    });
    ShellEvent(WM_CONTEXTMENU, 200, 150);
    user.join();
    EXPECT_EQ(menuRect.left, 200);
    EXPECT_EQ(menuRect.top, 150);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(clicks, 2);
}

// Any program may broadcast TaskbarCreated while the shell still holds the icon: the peer's add is
// refused as a duplicate, and the icon must go on working, its notifications included. A shell
// that lost the icon without a word refuses the next modify: the icon is added again.
TEST(KitTray, TheIconWorksWhetherTheShellKeptItOrLostIt) {
    ui::Application& app = TheDesktop().App();
    ui::TrayIcon tray(app);
    tray.SetHint("Kit tray");
    tray.SetActive(true);
    SendMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    tray.SetHint("Kit tray, after the broadcast");
    tray.Notify("Kit tray", "после TaskbarCreated");
    ASSERT_TRUE(tray.ShowingNotification());
    EXPECT_TRUE(TipShows(L"после TaskbarCreated"));

    // Version 4 still holds: a single click arrives as the shell's select.
    int clicks = 0;
    tray.OnClick = [&] { ++clicks; };
    ShellEvent(NIN_SELECT, 10, 10);
    EXPECT_EQ(clicks, 1);

    NOTIFYICONDATAW lost{};
    lost.cbSize = sizeof lost;
    lost.hWnd = TheDesktop().Desktop().TaskbarWindow();
    lost.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &lost));
    tray.SetHint("Kit tray, after the loss");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &lost)) << "the shell holds no icon";  // a modify of nothing
}

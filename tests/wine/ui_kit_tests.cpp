// The widget kit's forms and the peer machinery against the real system under Wine: the
// window link from the first message on, notifications reflected to the child's peer, the
// click rules of self-drawn controls, a paint error reported once, the second-copy question's
// ways of closing, tab order and the focused control.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/win32/win32_backend.h"

namespace {

// One backend and application for the whole executable, as in the program.
struct Desktop {
    std::unique_ptr<ui::Backend> backend = ui::win32::CreateWin32Backend();
    ui::Application app{backend.get()};
};

Desktop& TheDesktop() {
    static Desktop desktop;
    return desktop;
}

HWND WindowOf(ui::Control& control) { return static_cast<HWND>(control.Peer()->NativeHandle()); }

void Pump() { TheDesktop().app.ProcessMessages(); }

// A form that records every window message its native window procedure gets, including those
// sent while CreateWindowExW runs.
class RecordingForm : public ui::Form {
public:
    RecordingForm() : ui::Form(TheDesktop().app, "KitTestForm") {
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
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(info.ptMinTrackSize.x, MulDiv(411, dpi, 96));
    EXPECT_EQ(info.ptMinTrackSize.y, MulDiv(244, dpi, 96));
    form.Hide();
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
        EXPECT_EQ(TheDesktop().app.Confirm("Run a second copy"), c.answer) << c.what;
    }
}

}  // namespace

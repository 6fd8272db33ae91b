// Creating and showing a form of 40 controls through the widget kit, against creating the same
// windows with bare CreateWindowExW calls, side by side in one run under the real system.
// Prints the medians and their ratio (the kit should stay within 2x).
//   scripts/wine-run build/windows/bench/form_bench.exe [rounds]
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "wine/support/win32_app.h"

#include "bench_clock.h"

namespace {

using bench::Median;
using bench::Now;

// Times a window of 40 controls from creation to destruction, once with bare calls and once with
// the kit. wmain registers the bare class before anything else because BareRound creates its
// window by that name, then alternates BareRound and KitRound and compares their medians. Both
// rounds place controls with Cell and drain messages with Pump before reading the clock, so the
// two times cover matching steps.
constexpr int kKinds = 4;
constexpr int kPerKind = 10;

// Returns as soon as the queue is empty instead of waiting, so paints and posted messages a round
// leaves behind are charged to that round and not to the next.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The grid every variant lays its controls out in.
RECT Cell(int index) {
    // Index 5 is column 1, row 1: left 108, top 38, right 200, bottom 62. The result holds edges,
    // so callers subtract to get the 92 by 24 size.
    const int column = index % 4;
    const int row = index / 4;
    return RECT{8 + column * 100, 8 + row * 30, 8 + column * 100 + 92, 8 + row * 30 + 24};
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

// The baseline: a top-level window and 40 children of system classes, shown, then destroyed.
double BareRound() {
    const double start = Now();
    // Created without WS_VISIBLE, so the children, though visible by style, appear only at
    // ShowWindow.
    HWND form = CreateWindowExW(0, L"BenchBareForm", L"Bare", WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, 100, 100, 420,
                                340, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    // Same order as the switch in BenchForm; the second STATIC takes the place of the kit's image.
    const wchar_t* classes[kKinds] = {L"STATIC", L"BUTTON", L"LISTBOX", L"STATIC"};
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    for (int i = 0; i < kKinds * kPerKind; ++i) {
        const RECT r = Cell(i);
        // For a child window the menu argument carries the control id, here 1000 to 1039.
        HWND child = CreateWindowExW(0, classes[i % kKinds], L"Control", WS_CHILD | WS_VISIBLE, r.left, r.top,
                                     r.right - r.left, r.bottom - r.top, form,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)), GetModuleHandleW(nullptr),
                                     nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(form, SW_SHOW);
    UpdateWindow(form);
    Pump();
    // Destroys the children too, so they need no calls of their own.
    DestroyWindow(form);
    Pump();
    return Now() - start;
}

class BenchForm : public ui::Form {
public:
    explicit BenchForm(ui::Application& app) : ui::Form(app, "BenchKitForm") {
        SetCaption("Kit");
        SetBorderStyle(ui::BorderStyle::Single);
        SetBounds({100, 100, 420, 340});
        for (int i = 0; i < kKinds * kPerKind; ++i) {
            const RECT r = Cell(i);
            // ui::Rect gets left, top, width and height here, unlike the edges in RECT.
            const ui::Rect bounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
            std::string name = "c";
            name += std::to_string(i);
            switch (i % kKinds) {
                case 0: labels_.push_back(std::make_unique<ui::Label>(this, name)); labels_.back()->SetCaption("Control"); labels_.back()->SetBounds(bounds); break;
                case 1: buttons_.push_back(std::make_unique<ui::Button>(this, name)); buttons_.back()->SetCaption("Control"); buttons_.back()->SetBounds(bounds); break;
                case 2: lists_.push_back(std::make_unique<ui::ListBox>(this, name)); lists_.back()->Add("Control"); lists_.back()->SetBounds(bounds); break;
                default: images_.push_back(std::make_unique<ui::Image>(this, name)); images_.back()->SetBounds(bounds); break;
            }
        }
    }
    // The destructor body runs before the vectors below free their controls, so DestroyPeers is
    // called while they still exist.
    ~BenchForm() override { DestroyPeers(); }

private:
    // Holding pointers keeps each control at a fixed address when its vector grows.
    std::vector<std::unique_ptr<ui::Label>> labels_;
    std::vector<std::unique_ptr<ui::Button>> buttons_;
    std::vector<std::unique_ptr<ui::ListBox>> lists_;
    std::vector<std::unique_ptr<ui::Image>> images_;
};

double KitRound(ui::Application& app) {
    const double start = Now();
    {
        // The inner block destroys the form before the last Pump, matching DestroyWindow in
        // BareRound, so teardown is timed as well.
        BenchForm form(app);
        form.Show();
        UpdateWindow(static_cast<HWND>(form.Peer()->NativeHandle()));
        Pump();
    }
    Pump();
    return Now() - start;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // At least 3 rounds; text that is no number reads as 0 and so also gives 3. The default 31
    // makes the median the sixteenth value in order.
    const int rounds = argc > 1 ? std::max(3, _wtoi(argv[1])) : 31;
    WNDCLASSW plain{};
    plain.lpfnWndProc = PlainProc;
    plain.hInstance = GetModuleHandleW(nullptr);
    // Windows takes a system colour as a class brush only as its index plus one.
    plain.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    plain.lpszClassName = L"BenchBareForm";
    RegisterClassW(&plain);
    ui::Application& app = testing_support::Win32Application();

    // One warm-up round each: class registration and font creation happen once per program.
    BareRound();
    KitRound(app);
    std::vector<double> bare, kit;
    for (int i = 0; i < rounds; ++i) {  // interleaved, so both see the same machine
        bare.push_back(BareRound());
        kit.push_back(KitRound(app));
    }
    const double bareMedian = Median(bare);
    const double kitMedian = Median(kit);
    std::printf("form of %d controls, create + show + destroy, median of %d rounds\n", kKinds * kPerKind, rounds);
    std::printf("  bare CreateWindowExW  %8.2f ms\n", bareMedian);
    std::printf("  widget kit            %8.2f ms\n", kitMedian);
    // Above 1 the kit is slower; the ratio is only printed and does not change the exit code.
    std::printf("  ratio                 %8.2f x\n", kitMedian / bareMedian);
    return 0;
}

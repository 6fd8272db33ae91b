// System metrics and the screen cursor.
#include <windows.h>

#include "win32_system.h"

namespace platform::win32 {

namespace {

class Win32Screen : public Screen {
public:
    // Gives the metric in pixels at 96 dots per inch, whatever the screen's own density.
    int Metric(ScreenMetric which) override {
        int index = SM_CXICON;
        switch (which) {
            case ScreenMetric::IconWidth: index = SM_CXICON; break;
            case ScreenMetric::IconHeight: index = SM_CYICON; break;
            case ScreenMetric::VScrollWidth: index = SM_CXVSCROLL; break;
            case ScreenMetric::HScrollHeight: index = SM_CYHSCROLL; break;
        }
        HDC screen = GetDC(nullptr);
        const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen) ReleaseDC(nullptr, screen);
        // Scales back from the screen's density: 48 pixels at 144 dpi become 48 * 96 / 144 = 32.
        // When the density cannot be read, 96 stands in and the metric stays unscaled.
        return MulDiv(GetSystemMetrics(index), 96, dpi > 0 ? dpi : 96);
    }

    // Answers the cursor shown before, to be passed to RestoreCursor later. It is 0 when there was
    // none, and restoring 0 shows no cursor again.
    std::uintptr_t ShowHourglass() override {
        return reinterpret_cast<std::uintptr_t>(SetCursor(LoadCursorW(nullptr, IDC_WAIT)));
    }

    void RestoreCursor(std::uintptr_t previous) override { SetCursor(reinterpret_cast<HCURSOR>(previous)); }
};

}  // namespace

std::unique_ptr<Screen> CreateScreen() { return std::make_unique<Win32Screen>(); }

}  // namespace platform::win32

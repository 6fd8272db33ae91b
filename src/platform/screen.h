#pragma once
// What the icon list asks of the screen: the sizes of icons and scroll bars, and the
// hourglass cursor while a long load runs.
#include <cstdint>

namespace platform {

enum class ScreenMetric {
    IconWidth,      // SM_CXICON
    IconHeight,     // SM_CYICON
    VScrollWidth,   // SM_CXVSCROLL
    HScrollHeight,  // SM_CYHSCROLL
};

class Screen {
public:
    virtual ~Screen() = default;
    // GetSystemMetrics, brought back to 96 DPI: forms are designed there and the backend
    // scales them, so a size taken at the display's DPI would be scaled twice.
    virtual int Metric(ScreenMetric which) = 0;
    // Shows the hourglass (SetCursor with IDC_WAIT) and gives back the cursor it replaced.
    virtual std::uintptr_t ShowHourglass() = 0;
    virtual void RestoreCursor(std::uintptr_t previous) = 0;
};

}  // namespace platform

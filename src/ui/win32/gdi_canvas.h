#pragma once
// The canvas of custom-painted controls on a real device context. Off-screen images are
// 32-bit DIB sections, so every raster operation works on exact RGB values whatever the
// screen's format.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/win32/handles.h"
#include "ui/canvas.h"

namespace ui::win32 {

class GdiCanvas : public ui::Canvas {
public:
    // Draws on a DC the caller owns (WM_PAINT's, or a memory DC) with (0, 0) at the top left
    // of client and nothing outside it, for a window at the given DPI (0: the DC's). The DC's
    // state is given back unchanged.
    GdiCanvas(HDC dc, RECT client, int dpi = 0);
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    HDC Dc() const { return dc_; }
    const RECT& Client() const { return client_; }

    int Width() const override { return client_.right - client_.left; }
    int Height() const override { return client_.bottom - client_.top; }
    void SetBrush(Color color, BrushStyle style) override;
    void SetPen(Color color, int width) override;
    void SetFont(const Font& font) override;
    void FillRect(const Box& box) override;
    void Ellipse(const Box& box) override;
    void Pie(const Box& box, Point start, Point end) override;
    void MoveTo(Point to) override;
    void LineTo(Point to) override;
    void TextRect(const Box& clip, Point at, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void DrawIcon(const Box& box, const Icon& icon) override;
    void DrawFocusRect(const Box& box) override;
    std::unique_ptr<ui::Canvas> CreateImage(int width, int height) override;
    void CopyRect(const Box& dest, ui::Canvas& source, Point sourceAt, RasterOp op) override;

    // The colour the system draws for a kit colour (system colours resolved).
    static COLORREF ToColorRef(Color color);
    static SIZE IconSize(HICON icon);

private:
    // An off-screen image: its own memory DC and DIB section.
    GdiCanvas(HDC compatibleWith, int width, int height, int dpi);
    SIZE Extent(const std::string& text);

    HDC dc_;
    RECT client_;
    int dpi_;
    int deviceDpi_;  // the DC's, at which the system made the icons
    platform::win32::UniqueMemoryDc ownDc_;
    platform::win32::UniqueBitmap bitmap_;
    int savedState_ = 0;
    platform::win32::UniqueBrush brush_;
    platform::win32::UniquePen pen_;
    platform::win32::UniqueFont font_;
    bool clearBrush_ = false;
};

}  // namespace ui::win32

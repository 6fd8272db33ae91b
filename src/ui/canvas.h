#pragma once
// Drawing surface of custom-painted controls: GDI in the Win32 backend, a recording canvas
// in unit tests. Coordinates are pixels; boxes are right- and bottom-exclusive, and the
// operations mean what the system's drawing calls of the same names mean.
#include <memory>
#include <string>

#include "icon.h"
#include "types.h"

namespace ui {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

// Edges, not a size: the drawing calls take right and bottom.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

// The raster operations of a copy between canvases.
enum class RasterOp {
    Blackness,  // destination becomes black; the source is not read
    SrcInvert,  // destination XOR source
    SrcCopy,    // destination becomes the source
};

enum class BrushStyle { Solid, Clear };

class Canvas {
public:
    virtual ~Canvas() = default;

    // The drawable size: the client area of a control, or an image's size.
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Drawing state. The brush fills (FillRect, the inside of Ellipse and Pie); a clear
    // brush also makes text transparent. The pen draws outlines and lines.
    virtual void SetBrush(Color color, BrushStyle style = BrushStyle::Solid) = 0;
    virtual void SetPen(Color color, int width = 1) = 0;
    // The font's colour is the text colour.
    virtual void SetFont(const Font& font) = 0;

    virtual void FillRect(const Box& box) = 0;
    virtual void Ellipse(const Box& box) = 0;
    // The sector of the ellipse in box from the radial through start counter-clockwise to
    // the radial through end.
    virtual void Pie(const Box& box, Point start, Point end) = 0;
    virtual void MoveTo(Point to) = 0;
    virtual void LineTo(Point to) = 0;
    // Text (UTF-8) at a position, nothing of it outside clip.
    virtual void TextRect(const Box& clip, Point at, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;
    // An icon at its own size, centred in box (an empty icon draws nothing).
    virtual void DrawIcon(const Box& box, const Icon& icon) = 0;
    // The dotted focus rectangle, drawn by inverting: drawing it twice removes it.
    virtual void DrawFocusRect(const Box& box) = 0;

    // An off-screen image of this canvas's kind, with undefined contents.
    virtual std::unique_ptr<Canvas> CreateImage(int width, int height) = 0;
    // Combines dest.Width() × dest.Height() pixels of source, from sourceAt on, into dest.
    // The source must come from the same family of canvases; it may be this canvas.
    virtual void CopyRect(const Box& dest, Canvas& source, Point sourceAt, RasterOp op) = 0;
};

}  // namespace ui

#include "gdi_canvas.h"

#include <algorithm>

#include "platform/win32/wide.h"
#include "win32_internal.h"
#include "base/exception.h"

namespace ui::win32 {

namespace {

using platform::win32::Widen;

DWORD ToRop(RasterOp op) {
    switch (op) {
        case RasterOp::Blackness: return BLACKNESS;
        case RasterOp::SrcInvert: return SRCINVERT;
        case RasterOp::SrcCopy: return SRCCOPY;
    }
    // Reached only by a value outside the enumerators, which is treated as a plain copy.
    return SRCCOPY;
}

int DeviceDpi(HDC dc) { return std::max(GetDeviceCaps(dc, LOGPIXELSY), 1); }

[[noreturn]] void OutOfResources() { throw base::Exception("Out of system resources"); }

}  // namespace

COLORREF GdiCanvas::ToColorRef(Color color) {
    if (color == colors::Warning) return WarningColorRef();
    if (colors::IsSystem(color)) return GetSysColor(static_cast<int>(color.bgr & 0xFFu));
    return static_cast<COLORREF>(color.bgr & 0x00FFFFFFu);
}

GdiCanvas::GdiCanvas(HDC dc, RECT client, int dpi)
    : dc_(dc), client_(client), dpi_(dpi > 0 ? dpi : DeviceDpi(dc)), deviceDpi_(DeviceDpi(dc)) {
    savedState_ = SaveDC(dc_);
    OffsetViewportOrgEx(dc_, client_.left, client_.top, nullptr);
    IntersectClipRect(dc_, 0, 0, Width(), Height());
    SetBkMode(dc_, OPAQUE);
}

GdiCanvas::GdiCanvas(HDC compatibleWith, int width, int height, int dpi)
    : dc_(nullptr), client_{0, 0, width, height}, dpi_(dpi), deviceDpi_(DeviceDpi(compatibleWith)),
      ownDc_(CreateCompatibleDC(compatibleWith)) {
    if (!ownDc_) OutOfResources();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = std::max(width, 1);
    info.bmiHeader.biHeight = -std::max(height, 1);  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_.reset(CreateDIBSection(ownDc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap_) OutOfResources();
    dc_ = ownDc_.get();
    savedState_ = SaveDC(dc_);
    SelectObject(dc_, bitmap_.get());
    SetBkMode(dc_, OPAQUE);
}

GdiCanvas::~GdiCanvas() {
    // Puts the DC's own objects back before ours are deleted.
    if (savedState_) RestoreDC(dc_, savedState_);
    font_.reset();
    pen_.reset();
    brush_.reset();
    // Empty when the DC was borrowed, so the caller's DC is not deleted.
    ownDc_.reset();
    bitmap_.reset();
}

void GdiCanvas::SetBrush(Color color, BrushStyle style) {
    clearBrush_ = style == BrushStyle::Clear;
    if (clearBrush_) {
        SelectObject(dc_, GetStockObject(NULL_BRUSH));
        brush_.reset();
        SetBkMode(dc_, TRANSPARENT);
        return;
    }
    platform::win32::UniqueBrush brush(CreateSolidBrush(ToColorRef(color)));
    if (!brush) OutOfResources();
    // The new brush goes in before the old one is released, since GDI does not delete an object
    // still selected in a DC. SetPen and SetFont keep the same order.
    SelectObject(dc_, brush.get());
    brush_ = std::move(brush);
    SetBkMode(dc_, OPAQUE);
    // TextRect fills behind its text with the background colour, so it has to match the brush.
    SetBkColor(dc_, ToColorRef(color));
}

void GdiCanvas::SetPen(Color color, int width) {
    platform::win32::UniquePen pen(CreatePen(PS_SOLID, width, ToColorRef(color)));
    if (!pen) OutOfResources();
    SelectObject(dc_, pen.get());
    pen_ = std::move(pen);
}

void GdiCanvas::SetFont(const Font& font) {
    LOGFONTW logFont{};
    logFont.lfHeight = -MulDiv(font.size, dpi_, 72);
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfUnderline = font.underline ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Two-colour text: XOR-ing it onto a picture must not leave blended edges.
    logFont.lfQuality = NONANTIALIASED_QUALITY;
    const std::wstring face = Widen(font.name);
    face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    platform::win32::UniqueFont created(CreateFontIndirectW(&logFont));
    if (!created) OutOfResources();
    SelectObject(dc_, created.get());
    font_ = std::move(created);
    SetTextColor(dc_, ToColorRef(font.color));
}

void GdiCanvas::FillRect(const Box& box) {
    if (clearBrush_ || !brush_) return;
    const RECT rect{box.left, box.top, box.right, box.bottom};
    ::FillRect(dc_, &rect, brush_.get());
}

void GdiCanvas::Ellipse(const Box& box) { ::Ellipse(dc_, box.left, box.top, box.right, box.bottom); }

void GdiCanvas::Pie(const Box& box, Point start, Point end) {
    ::Pie(dc_, box.left, box.top, box.right, box.bottom, start.x, start.y, end.x, end.y);
}

void GdiCanvas::MoveTo(Point to) { MoveToEx(dc_, to.x, to.y, nullptr); }

void GdiCanvas::LineTo(Point to) { ::LineTo(dc_, to.x, to.y); }

void GdiCanvas::TextRect(const Box& clip, Point at, const std::string& text) {
    const std::wstring wide = Widen(text);
    const RECT rect{clip.left, clip.top, clip.right, clip.bottom};
    // With a clear brush what lies behind the text stays visible; otherwise the whole rectangle is
    // filled first.
    const UINT options = ETO_CLIPPED | (clearBrush_ ? 0u : static_cast<UINT>(ETO_OPAQUE));
    ExtTextOutW(dc_, at.x, at.y, options, &rect, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

SIZE GdiCanvas::Extent(const std::string& text) {
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

int GdiCanvas::TextWidth(const std::string& text) { return Extent(text).cx; }

int GdiCanvas::TextHeight(const std::string& text) { return Extent(text).cy; }

void GdiCanvas::DrawIcon(const Box& box, const Icon& icon) {
    if (icon.Empty()) return;
    const HICON native = static_cast<HICON>(icon.Native());
    if (icon.MeasuredWidth() <= 0) {
        const SIZE measured = IconSize(native);
        icon.SetMeasuredSize(measured.cx, measured.cy);
    }
    // Icons come at the system's size; on a monitor of another DPI they are drawn to scale.
    const SIZE size{MulDiv(icon.MeasuredWidth(), dpi_, deviceDpi_), MulDiv(icon.MeasuredHeight(), dpi_, deviceDpi_)};
    ::DrawIconEx(dc_, box.left + (box.Width() - size.cx) / 2, box.top + (box.Height() - size.cy) / 2, native, size.cx,
                 size.cy, 0, nullptr, DI_NORMAL);
}

void GdiCanvas::DrawFocusRect(const Box& box) {
    const RECT rect{box.left, box.top, box.right, box.bottom};
    // The focus rectangle inverts with the text colour's complement: draw it in black on white
    // terms, as the system does for list items.
    const COLORREF text = SetTextColor(dc_, RGB(0, 0, 0));
    const COLORREF back = SetBkColor(dc_, RGB(255, 255, 255));
    ::DrawFocusRect(dc_, &rect);
    // TextRect relies on the colours SetFont and SetBrush left in the DC, so both are put back.
    SetTextColor(dc_, text);
    SetBkColor(dc_, back);
}

// An icon's own size: its colour bitmap's, or half its mask's for a monochrome icon.
SIZE GdiCanvas::IconSize(HICON icon) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    BITMAP bitmap{};
    SIZE size{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
        size = SIZE{bitmap.bmWidth, bitmap.bmHeight};
    } else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof bitmap, &bitmap)) {
        // A monochrome icon's mask stacks two masks, one above the other: a 32 by 64 bitmap means
        // a 32 by 32 icon.
        size = SIZE{bitmap.bmWidth, bitmap.bmHeight / 2};
    }
    // GetIconInfo hands out copies of both bitmaps, which the caller must delete.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return size;
}

std::unique_ptr<ui::Canvas> GdiCanvas::CreateImage(int width, int height) {
    return std::unique_ptr<ui::Canvas>(new GdiCanvas(dc_, width, height, dpi_));
}

void GdiCanvas::CopyRect(const Box& dest, ui::Canvas& source, Point sourceAt, RasterOp op) {
    auto* gdi = dynamic_cast<GdiCanvas*>(&source);
    if (!gdi) throw base::EInvalidOperation("Canvas does not allow drawing");
    // Copies without stretching, as dest gives the size for both sides. SrcInvert XORs, so copying
    // the same image twice restores the target: F0 with 3C gives CC, and CC with 3C gives F0.
    BitBlt(dc_, dest.left, dest.top, dest.Width(), dest.Height(), gdi->dc_, sourceAt.x, sourceAt.y, ToRop(op));
}

}  // namespace ui::win32

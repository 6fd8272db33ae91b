#include "my_gauges.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/exception.h"
#include "ui/application.h"
#include "ui/desktop.h"

namespace monitors {

namespace {

constexpr std::int64_t kLowestMinValue = -2147483647;
constexpr std::int64_t kHighestMaxValue = 2147483647;

// The bounds are 64-bit because callers pass an end plus or minus 1: with a minimum of 2147483647
// the text needs 2147483648, which would overflow 32 bits.
[[noreturn]] void RaiseOutOfRange(std::int64_t low, std::int64_t high) {
    throw base::EInvalidOperation("Value must be between " + std::to_string(low) + " and " + std::to_string(high));
}

// Halves go to the even neighbour.
int Round(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double result = floor;
    // An odd floor moves up on an exact half, an even one stays: 3.5 gives 4 and 2.5 gives 2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) result += 1.0;
    return static_cast<int>(result);
}

void ClearToBlack(ui::Canvas& canvas, const ui::Box& box) {
    canvas.CopyRect(box, canvas, {box.left, box.top}, ui::RasterOp::Blackness);
}

}  // namespace

void TBltBitmap::SetSize(int width, int height) {
    // The old image is destroyed here, so its pixels are lost and a reference obtained from
    // Canvas() earlier dangles. Until the first call there is no image and Canvas() must not be
    // used.
    image_ = device_.CreateImage(width, height);
    width_ = width;
    height_ = height;
}

void TBltBitmap::MakeLike(const TBltBitmap& templ) {
    SetSize(templ.Width(), templ.Height());
    image_->SetBrush(ui::colors::WindowFrame, ui::BrushStyle::Solid);
    image_->FillRect({0, 0, width_, height_});
}

TMyGauges::TMyGauges(ui::Control* parent, std::string name) : ui::CustomControl(parent, std::move(name)) {
    SetBounds({0, 0, 100, 100});
    if (parent) SetColor(parent->GetColor());
}

std::string TMyGauges::ShownText() const { return std::to_string(Percent()) + "%" + Text(); }

std::string TMyGauges::AccessibleName() const {
    const std::string label = LabelledBy() ? LabelledBy()->Text() : std::string();
    return label.empty() ? ShownText() : label + ": " + ShownText();
}

void TMyGauges::SetKind(TGaugeKind kind) {
    if (kind_ == kind) return;
    kind_ = kind;
    Refresh();
}

void TMyGauges::SetShowText(bool show) {
    if (showText_ == show) return;
    showText_ = show;
    Refresh();
}

void TMyGauges::SetBorderStyle(TBorderStyle style) {
    if (borderStyle_ == style) return;
    borderStyle_ = style;
    Refresh();
}

void TMyGauges::SetForeColor(ui::Color color) {
    if (foreColor_ == color) return;
    foreColor_ = color;
    Refresh();
}

void TMyGauges::SetBackColor(ui::Color color) {
    if (backColor_ == color) return;
    backColor_ = color;
    Refresh();
}

void TMyGauges::SetMinValue(std::int32_t value) {
    if (value == minValue_) return;
    // While loading, a minimum above the maximum is let through: with the default maximum of 100,
    // setting 200 and then a maximum of 300 works, and the progress is pulled up to 200 on the
    // way.
    if (value > maxValue_ && !loading_) RaiseOutOfRange(kLowestMinValue, std::int64_t{maxValue_} - 1);
    minValue_ = value;
    if (progress_ < value) progress_ = value;
    Refresh();
}

void TMyGauges::SetMaxValue(std::int32_t value) {
    if (value == maxValue_) return;
    if (value < minValue_ && !loading_) RaiseOutOfRange(std::int64_t{minValue_} + 1, kHighestMaxValue);
    maxValue_ = value;
    if (progress_ > value) progress_ = value;
    Refresh();
}

void TMyGauges::SetProgress(std::int32_t value) {
    // Taken before progress_ changes, to compare afterwards. On a scale of 0 to 1000, going from
    // 500 to 509 stays at 50 and asks for no repaint, while 510 gives 51 and does.
    const int before = Percent();
    if (value < minValue_) {
        value = minValue_;
    } else if (value > maxValue_) {
        value = maxValue_;
    }
    if (value == progress_) return;
    progress_ = value;
    if (Percent() != before) Refresh();
}

int TMyGauges::Percent() const {
    // Equal ends would make the span 0 and the division below meaningless.
    if (maxValue_ == minValue_) return 0;
    // The differences in 64 bits: a full-range scale must not wrap around.
    const auto done = static_cast<double>(std::int64_t{progress_} - minValue_);
    const auto span = static_cast<double>(std::int64_t{maxValue_} - minValue_);
    return static_cast<int>(std::trunc(done * 100.0 / span));
}

void TMyGauges::Refresh() {
    ++repaints_;
    Invalidate();
}

// The picture fills the canvas it is given: at a DPI above 96 that is larger than the bounds,
// which are designed at 96.
void TMyGauges::Paint(ui::Canvas& canvas) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    if (width <= 0 || height <= 0) return;
    const ui::Box client{0, 0, width, height};

    TBltBitmap image(canvas);
    image.SetSize(width, height);
    ClearToBlack(image.Canvas(), client);

    ui::Box r = client;
    if (borderStyle_ == TBorderStyle::bsSingle) r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};

    // The exclusive-or picture would turn a theme's colours into others.
    if (HasApp() && App().GetDesktop().HighContrast()) {
        PaintHighContrast(image.Canvas(), client, r);
        canvas.CopyRect(client, image.Canvas(), {0, 0}, ui::RasterOp::SrcCopy);
        return;
    }

    TBltBitmap overlay(canvas);
    overlay.MakeLike(image);
    ClearToBlack(overlay.Canvas(), client);
    switch (kind_) {
        case TGaugeKind::gkText:
            overlay.Canvas().SetBrush(GetFont().color);
            overlay.Canvas().FillRect(r);
            break;
        case TGaugeKind::gkHorizontalBar:
        case TGaugeKind::gkVerticalBar: PaintBar(overlay.Canvas(), r); break;
        case TGaugeKind::gkPie: PaintPie(overlay.Canvas(), r); break;
        case TGaugeKind::gkNeedle: PaintNeedle(overlay.Canvas(), r); break;
    }
    // The image is black, so this puts the overlay there; outside R the black stays as the frame.
    image.Canvas().CopyRect(client, overlay.Canvas(), {0, 0}, ui::RasterOp::SrcInvert);

    if (showText_) PaintText(canvas, image, r);
    canvas.CopyRect(client, image.Canvas(), {0, 0}, ui::RasterOp::SrcCopy);
}

void TMyGauges::PaintBar(ui::Canvas& canvas, const ui::Box& r) {
    canvas.SetBrush(backColor_);
    canvas.FillRect(r);
    canvas.SetPen(foreColor_, 1);
    canvas.SetBrush(foreColor_);
    if (const std::optional<ui::Box> filled = FilledBox(r)) canvas.FillRect(*filled);
}

std::optional<ui::Box> TMyGauges::FilledBox(const ui::Box& r) const {
    const int w = r.right - r.left + 1;
    const int h = r.bottom - r.top + 1;
    const double share = Percent() * 0.01;
    if (kind_ == TGaugeKind::gkHorizontalBar) {
        int filled = static_cast<int>(std::trunc(w * share));
        if (filled > w) filled = w;
        if (filled < 1) return std::nullopt;
        return ui::Box{r.left, r.top, filled, h};
    }
    if (kind_ == TGaugeKind::gkVerticalBar) {
        int filled = static_cast<int>(std::trunc(h * share));
        if (filled >= h) filled = h - 1;
        return ui::Box{r.left, h - filled, w, h};
    }
    return std::nullopt;
}

void TMyGauges::PaintHighContrast(ui::Canvas& canvas, const ui::Box& client, const ui::Box& r) {
    // The frame, where there is one, in the text colour: the theme's window frame may be the
    // window's own colour.
    canvas.SetBrush(ui::colors::WindowText);
    canvas.FillRect(client);
    // A gauge below its threshold keeps the warning colour, which follows the theme too.
    const ui::Color fill = foreColor_ == ui::colors::Warning ? ui::colors::Warning : ui::colors::Highlight;
    canvas.SetPen(ui::colors::Highlight, 1);
    canvas.SetBrush(ui::colors::Window);
    canvas.FillRect(r);
    ui::Box filled{};
    switch (kind_) {
        case TGaugeKind::gkText: break;
        case TGaugeKind::gkHorizontalBar:
        case TGaugeKind::gkVerticalBar:
            filled = FilledBox(r).value_or(ui::Box{});
            canvas.SetBrush(fill);
            if (filled.Width() > 0 && filled.Height() > 0) canvas.FillRect(filled);
            break;
        case TGaugeKind::gkPie: {
            const ui::Box box{r.left, r.top, r.right, r.bottom};
            canvas.Ellipse(box);
            if (const int percent = Percent(); percent > 0) {
                canvas.SetBrush(fill);
                const int mx = box.Width() / 2;
                const int my = box.Height() / 2;
                const double angle = std::numbers::pi * (percent * 0.02 + 0.5);
                canvas.Pie(box, {Round(mx * (1 - std::cos(angle))), Round(my * (1 - std::sin(angle)))}, {mx, 0});
            }
            break;
        }
        case TGaugeKind::gkNeedle:
            if (const int percent = Percent(); percent > 0) {
                const int mx = canvas.Width() / 2;
                const double angle = percent * 0.01 * std::numbers::pi;
                canvas.MoveTo({mx, r.bottom - 1});
                canvas.LineTo({Round(mx * (1 - std::cos(angle))), Round((r.bottom - 1) * (1 - std::sin(angle)))});
            }
            break;
    }
    if (!showText_) return;
    const std::string text = ShownText();
    ui::Font font = GetFont();
    font.color = ui::colors::WindowText;
    canvas.SetFont(font);
    canvas.SetBrush(ui::colors::Window, ui::BrushStyle::Clear);
    const ui::Point at{(r.right - r.left + 1 - canvas.TextWidth(text)) / 2, (r.bottom - r.top + 1 - canvas.TextHeight(text)) / 2};
    canvas.TextRect(r, at, text);
    const ui::Box over{std::max(r.left, filled.left), std::max(r.top, filled.top), std::min(r.right, filled.right),
                       std::min(r.bottom, filled.bottom)};
    if (over.Width() <= 0 || over.Height() <= 0) return;
    // The filled part once more, then the text in the colour that goes on it.
    canvas.SetBrush(fill);
    canvas.FillRect(over);
    font.color = ui::colors::HighlightText;
    canvas.SetFont(font);
    canvas.SetBrush(fill, ui::BrushStyle::Clear);
    canvas.TextRect(over, at, text);
}

TMyGauges::DialSize TMyGauges::PrepareDial(ui::Canvas& canvas, const ui::Box& r) const {
    const int extra = borderStyle_ == TBorderStyle::bsSingle ? 1 : 0;
    canvas.SetBrush(GetColor());
    canvas.FillRect(r);
    canvas.SetBrush(backColor_);
    canvas.SetPen(foreColor_, 1);
    // The callers use these values as right and bottom coordinates. The extra 1 makes up for the
    // border's offset: 99 - 1 + 1 is 99, the same as r.right. The brush and pen set above are left
    // in place for the dial they draw next.
    return {r.right - r.left + extra, r.bottom - r.top + extra};
}

void TMyGauges::PaintPie(ui::Canvas& canvas, const ui::Box& r) {
    const auto [w, h] = PrepareDial(canvas, r);
    const ui::Box box{r.left, r.top, w, h};
    canvas.Ellipse(box);
    const int percent = Percent();
    // At 0 percent both rays would point to the top, exactly as at 100 percent, so the empty pie
    // has to skip the call.
    if (percent > 0) {
        canvas.SetBrush(foreColor_);
        const int mx = w / 2;
        const int my = h / 2;
        // Half a π puts 0 percent at the top and the point moves clockwise: 25 percent gives π,
        // the middle of the right side, and 50 percent the middle of the bottom.
        const double angle = std::numbers::pi * (percent * 0.02 + 0.5);
        canvas.Pie(box, {Round(mx * (1 - std::cos(angle))), Round(my * (1 - std::sin(angle)))}, {mx, 0});
    }
}

void TMyGauges::PaintNeedle(ui::Canvas& canvas, const ui::Box& r) {
    const auto [w, h] = PrepareDial(canvas, r);
    const int x = r.left;
    const int y = r.top;
    // The box is almost twice as high as the area, so only the upper half of the ellipse is used
    // as the dial.
    canvas.Pie({x, y, w, 2 * h - 1}, {x + w, r.bottom - 1}, {x, r.bottom - 1});
    canvas.MoveTo({x, r.bottom});
    canvas.LineTo({x + w, r.bottom});
    const int percent = Percent();
    if (percent > 0) {
        canvas.SetPen(foreColor_, 1);
        const int mx = canvas.Width() / 2;
        // The needle sweeps from left to right: 50 percent gives π/2 and points straight up, 100
        // percent gives π and lies to the right.
        const double angle = percent * 0.01 * std::numbers::pi;
        canvas.MoveTo({mx, r.bottom - 1});
        canvas.LineTo({Round(mx * (1 - std::cos(angle))), Round((r.bottom - 1) * (1 - std::sin(angle)))});
    }
}

void TMyGauges::PaintText(ui::Canvas& device, TBltBitmap& image, const ui::Box& r) {
    const std::string text = ShownText();
    TBltBitmap overlay(device);
    overlay.MakeLike(image);
    const ui::Box all{0, 0, overlay.Width(), overlay.Height()};
    ClearToBlack(overlay.Canvas(), all);
    ui::Canvas& canvas = overlay.Canvas();
    ui::Font font = GetFont();
    font.color = GetColor();
    canvas.SetFont(font);
    canvas.SetBrush(GetColor(), ui::BrushStyle::Clear);
    const int x = (r.right - r.left + 1 - canvas.TextWidth(text)) / 2;
    const int y = (r.bottom - r.top + 1 - canvas.TextHeight(text)) / 2;
    canvas.TextRect(r, {x, y}, text);
    // Every text pixel becomes the picture's pixel XOR the text colour.
    image.Canvas().CopyRect(all, canvas, {0, 0}, ui::RasterOp::SrcInvert);
}

}  // namespace monitors

#pragma once
// The gauge control of the memory gauges: a value between two ends shown as a bar, a text
// field, a pie or a needle, with its percentage and a free text on top. The picture is
// composed off-screen and copied to the screen in one step, so it does not flicker.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/canvas.h"
#include "ui/controls.h"

namespace monitors {

enum class TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
enum class TBorderStyle { bsNone, bsSingle };

// An off-screen image that can take the size of another one.
class TBltBitmap {
public:
    // Images are made by, and compatible with, the given canvas.
    explicit TBltBitmap(ui::Canvas& device) : device_(device) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);
    ui::Canvas& Canvas() { return *image_; }
    // The template's size, all of it filled with the window-frame colour.
    void MakeLike(const TBltBitmap& templ);

private:
    ui::Canvas& device_;
    std::unique_ptr<ui::Canvas> image_;
    int width_ = 0;
    int height_ = 0;
};

class TMyGauges : public ui::CustomControl {
public:
    TMyGauges(ui::Control* parent, std::string name);
    // What the gauge shows: the percent and the text.
    std::string ShownText() const;
    // What a screen reader hears: the label that names the gauge, then what it shows.
    std::string AccessibleName() const override;
    ui::AccessibleRole GetAccessibleRole() const override { return ui::AccessibleRole::ProgressBar; }

    TGaugeKind Kind() const { return kind_; }
    void SetKind(TGaugeKind kind);
    bool ShowText() const { return showText_; }
    void SetShowText(bool show);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    ui::Color ForeColor() const { return foreColor_; }
    void SetForeColor(ui::Color color);
    ui::Color BackColor() const { return backColor_; }
    void SetBackColor(ui::Color color);
    std::int32_t MinValue() const { return minValue_; }
    // Raises base::EInvalidOperation when above MaxValue (outside loading).
    void SetMinValue(std::int32_t value);
    std::int32_t MaxValue() const { return maxValue_; }
    // Raises base::EInvalidOperation when below MinValue (outside loading).
    void SetMaxValue(std::int32_t value);
    std::int32_t Progress() const { return progress_; }
    // Clamped to the scale; repaints only when the whole percentage changes.
    void SetProgress(std::int32_t value);
    int Percent() const;

    // While the control is loaded from its description the ends may be set in any order.
    void BeginLoading() { loading_ = true; }
    void EndLoading() { loading_ = false; }

    // Repaints at once. Text changes do not call it: they show at the next repaint.
    void Refresh();
    // How many repaints the control has asked for; frequent small changes should ask none.
    int RepaintCount() const { return repaints_; }

    void Paint(ui::Canvas& canvas) override;

private:
    struct DialSize {
        int width;
        int height;
    };
    // Pie and needle: the control's colour behind a dial drawn in the fore and back colours.
    DialSize PrepareDial(ui::Canvas& canvas, const ui::Box& r) const;
    void PaintBar(ui::Canvas& canvas, const ui::Box& r);
    void PaintPie(ui::Canvas& canvas, const ui::Box& r);
    void PaintNeedle(ui::Canvas& canvas, const ui::Box& r);
    void PaintText(ui::Canvas& device, TBltBitmap& image, const ui::Box& r);
    // With a high-contrast theme: the system's colours, drawn straight, the text in the
    // selection's text colour over the filled part and the window's elsewhere.
    void PaintHighContrast(ui::Canvas& canvas, const ui::Box& client, const ui::Box& r);
    // The box a bar kind fills (it may be empty), or none for the other kinds and an empty bar.
    std::optional<ui::Box> FilledBox(const ui::Box& r) const;

    TGaugeKind kind_ = TGaugeKind::gkHorizontalBar;
    bool showText_ = true;
    TBorderStyle borderStyle_ = TBorderStyle::bsSingle;
    ui::Color foreColor_ = ui::colors::Black;
    ui::Color backColor_ = ui::colors::White;
    std::int32_t minValue_ = 0;
    std::int32_t maxValue_ = 100;
    std::int32_t progress_ = 0;
    bool loading_ = false;
    int repaints_ = 0;
};

}  // namespace monitors

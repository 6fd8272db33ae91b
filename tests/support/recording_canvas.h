#pragma once
// A canvas that writes down what is drawn, one line an operation, for the whole family of
// canvases it makes (the screen and its off-screen images share one log). Lines read, e.g.:
//   image1 FillRect 1,1,69,15 brush #0000FF
//   screen CopyRect 0,0,140,16 from image1 at 0,0 SRCCOPY
//   screen DrawIcon icon@1234 in 0,0,38,38
// Text measures are fixed: 6 pixels a character, 13 pixels high.
#include <memory>
#include <string>
#include <vector>

#include "ui/canvas.h"

namespace testing_support {

class RecordingCanvas : public ui::Canvas {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kTextHeight = 13;

    // The screen canvas of a control's client area.
    RecordingCanvas(int width, int height);

    const std::vector<std::string>& Log() const { return shared_->log; }
    // The lines of one canvas ("screen", "image1", …) without the name.
    std::vector<std::string> LogOf(const std::string& name) const;
    const std::string& Name() const { return name_; }
    int ImagesMade() const { return shared_->images; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetBrush(ui::Color color, ui::BrushStyle style) override;
    void SetPen(ui::Color color, int width) override;
    void SetFont(const ui::Font& font) override;
    void FillRect(const ui::Box& box) override;
    void Ellipse(const ui::Box& box) override;
    void Pie(const ui::Box& box, ui::Point start, ui::Point end) override;
    void MoveTo(ui::Point to) override;
    void LineTo(ui::Point to) override;
    void TextRect(const ui::Box& clip, ui::Point at, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    void DrawIcon(const ui::Box& box, const ui::Icon& icon) override;
    void DrawFocusRect(const ui::Box& box) override;
    std::unique_ptr<ui::Canvas> CreateImage(int width, int height) override;
    void CopyRect(const ui::Box& dest, ui::Canvas& source, ui::Point sourceAt, ui::RasterOp op) override;

    // "#RRGGBB", or "sys:N" for a system colour.
    static std::string ColorText(ui::Color color);

private:
    struct Shared {
        std::vector<std::string> log;
        int images = 0;
    };
    RecordingCanvas(std::shared_ptr<Shared> shared, std::string name, int width, int height);
    void Write(const std::string& line);
    std::string BrushText() const;
    std::string PenText() const;

    std::shared_ptr<Shared> shared_;
    std::string name_;
    int width_;
    int height_;
    ui::Color brush_ = ui::colors::White;
    ui::BrushStyle brushStyle_ = ui::BrushStyle::Solid;
    ui::Color pen_ = ui::colors::Black;
    int penWidth_ = 1;
    ui::Font font_;
};

}  // namespace testing_support

/*
 * Turns drawing calls into text lines in a log that a screen canvas shares with the images made
 * from it, so a test can compare drawing as strings. SetBrush, SetPen and SetFont log nothing;
 * they change the state that later shape and text calls add to their lines. Write puts the
 * canvas's name in front of each line, and LogOf selects by that name and strips it again. No
 * pixels are kept, so only the calls and their order can be checked, not what overlapping shapes
 * would look like.
 */
#include "recording_canvas.h"

#include <cstdint>
#include <cstdio>

namespace testing_support {

namespace {

std::string BoxText(const ui::Box& box) {
    return std::to_string(box.left) + "," + std::to_string(box.top) + "," + std::to_string(box.right) + "," +
           std::to_string(box.bottom);
}

std::string PointText(ui::Point point) { return std::to_string(point.x) + "," + std::to_string(point.y); }

const char* OpText(ui::RasterOp op) {
    switch (op) {
        case ui::RasterOp::Blackness: return "BLACKNESS";
        case ui::RasterOp::SrcInvert: return "SRCINVERT";
        case ui::RasterOp::SrcCopy: return "SRCCOPY";
    }
    // A value outside the named operations still gives a readable log line instead of running off
    // the end of the function.
    return "?";
}

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. "жa" is the
// three bytes D0 B6 61 and counts as 2.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

// Starts a new family with an empty log and an image counter of zero. CreateImage uses the other
// constructor to hand on the existing ones.
RecordingCanvas::RecordingCanvas(int width, int height)
    : RecordingCanvas(std::make_shared<Shared>(), "screen", width, height) {}

RecordingCanvas::RecordingCanvas(std::shared_ptr<Shared> shared, std::string name, int width, int height)
    : shared_(std::move(shared)), name_(std::move(name)), width_(width), height_(height) {}

std::vector<std::string> RecordingCanvas::LogOf(const std::string& name) const {
    std::vector<std::string> lines;
    // The space ends the name, so asking for "image1" doesn't also bring the lines of "image10".
    const std::string prefix = name + " ";
    for (const std::string& line : shared_->log)
        if (line.starts_with(prefix)) lines.push_back(line.substr(prefix.size()));
    return lines;
}

std::string RecordingCanvas::ColorText(ui::Color color) {
    char text[16];
    if (ui::colors::IsSystem(color)) {
        std::snprintf(text, sizeof text, "sys:%u", static_cast<unsigned>(color.bgr & 0xFFu));
    } else {
        // Red sits in the lowest byte, so a bgr of 0x0000FF is written as #FF0000.
        std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(color.bgr & 0xFFu),
                      static_cast<unsigned>((color.bgr >> 8) & 0xFFu),
                      static_cast<unsigned>((color.bgr >> 16) & 0xFFu));
    }
    return text;
}

void RecordingCanvas::Write(const std::string& line) { shared_->log.push_back(name_ + " " + line); }

std::string RecordingCanvas::BrushText() const {
    return brushStyle_ == ui::BrushStyle::Clear ? "brush clear" : "brush " + ColorText(brush_);
}

std::string RecordingCanvas::PenText() const {
    // The usual width of 1 is left out of the line; a width of 3 adds " width 3".
    return "pen " + ColorText(pen_) + (penWidth_ == 1 ? "" : " width " + std::to_string(penWidth_));
}

void RecordingCanvas::SetBrush(ui::Color color, ui::BrushStyle style) {
    brush_ = color;
    brushStyle_ = style;
}

void RecordingCanvas::SetPen(ui::Color color, int width) {
    pen_ = color;
    penWidth_ = width;
}

void RecordingCanvas::SetFont(const ui::Font& font) { font_ = font; }

void RecordingCanvas::FillRect(const ui::Box& box) { Write("FillRect " + BoxText(box) + " " + BrushText()); }

void RecordingCanvas::Ellipse(const ui::Box& box) {
    Write("Ellipse " + BoxText(box) + " " + PenText() + " " + BrushText());
}

void RecordingCanvas::Pie(const ui::Box& box, ui::Point start, ui::Point end) {
    Write("Pie " + BoxText(box) + " from " + PointText(start) + " to " + PointText(end) + " " + PenText() + " " +
          BrushText());
}

void RecordingCanvas::MoveTo(ui::Point to) { Write("MoveTo " + PointText(to)); }

void RecordingCanvas::LineTo(ui::Point to) { Write("LineTo " + PointText(to) + " " + PenText()); }

void RecordingCanvas::TextRect(const ui::Box& clip, ui::Point at, const std::string& text) {
    // The text colour comes from the font, not the pen, and the text goes between the quotes
    // unescaped.
    Write("TextRect \"" + text + "\" at " + PointText(at) + " clip " + BoxText(clip) + " colour " +
          ColorText(font_.color) + (font_.bold ? " bold" : "") + " " + BrushText());
}

// Measures characters, not bytes: "Блокнот" takes 14 bytes but is 7 characters, so 42 pixels wide.
int RecordingCanvas::TextWidth(const std::string& text) { return kCharWidth * static_cast<int>(Characters(text)); }

int RecordingCanvas::TextHeight(const std::string&) { return kTextHeight; }

// Icons are named by their native value, which a test double chooses.
void RecordingCanvas::DrawIcon(const ui::Box& box, const ui::Icon& icon) {
    // An empty icon leaves no line at all, so a test sees it as a missing DrawIcon.
    if (icon.Empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "icon@%llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(icon.Native())));
    Write("DrawIcon " + std::string(name) + " in " + BoxText(box));
}

void RecordingCanvas::DrawFocusRect(const ui::Box& box) { Write("DrawFocusRect " + BoxText(box)); }

std::unique_ptr<ui::Canvas> RecordingCanvas::CreateImage(int width, int height) {
    // The counter belongs to the whole family and goes up first, so the first image is "image1"
    // and an image made from another image still gets a name of its own.
    const std::string name = "image" + std::to_string(++shared_->images);
    // Logged under the canvas that was asked, not under the new image.
    Write("CreateImage " + name + " " + std::to_string(width) + "x" + std::to_string(height));
    // std::make_unique can't reach the private constructor. The new canvas shares ownership of the
    // log, which therefore outlives the canvas that made it.
    return std::unique_ptr<ui::Canvas>(new RecordingCanvas(shared_, name, width, height));
}

void RecordingCanvas::CopyRect(const ui::Box& dest, ui::Canvas& source, ui::Point sourceAt, ui::RasterOp op) {
    // The source may be some other kind of canvas; the cast then gives null and the line names it
    // "?".
    auto* recording = dynamic_cast<RecordingCanvas*>(&source);
    const std::string from = recording ? recording->name_ : "?";
    Write("CopyRect " + BoxText(dest) + " from " + (recording == this ? std::string("itself") : from) + " at " +
          PointText(sourceAt) + " " + OpText(op));
}

}  // namespace testing_support

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "monitors/my_gauges.h"
#include "support/recording_canvas.h"
#include "support/scripted_desktop.h"
#include "ui/form.h"
#include "base/exception.h"

namespace {

using monitors::TBorderStyle;
using monitors::TGaugeKind;
using monitors::TMyGauges;
using ::testing::ElementsAre;
using ::testing::Contains;
using testing_support::RecordingCanvas;

// The canvas takes its size from the gauge's current bounds, so set the bounds before calling
// this. Each call starts a new canvas, and image numbering begins again at image1.
std::vector<std::string> PaintLog(TMyGauges& gauge) {
    RecordingCanvas screen(gauge.Bounds().width, gauge.Bounds().height);
    gauge.Paint(screen);
    return screen.Log();
}

// What the kind drew into the overlay (image2), after the overlay's own set-up.
std::vector<std::string> KindLines(TMyGauges& gauge) {
    RecordingCanvas screen(gauge.Bounds().width, gauge.Bounds().height);
    gauge.Paint(screen);
    std::vector<std::string> lines = screen.LogOf("image2");
    // The log must hold at least these two lines: erasing past the end would be undefined
    // behaviour. A change in the overlay's set-up also has to change this count.
    lines.erase(lines.begin(), lines.begin() + 2);  // MakeLike's fill and the clear to black
    return lines;
}

// Pins the whole order of a paint. image1 is cleared to black, so the first SRCINVERT copy (an
// XOR) brings image2 over unchanged, while the second one XORs the text of image3 into that
// picture. Only the last line draws on the screen itself.
TEST(MyGauges, ANewGaugeComposesOffScreenAndCopiesToTheScreenOnce) {
    TMyGauges gauge(nullptr, "gauge");
    EXPECT_EQ(gauge.Bounds().width, 100);
    EXPECT_EQ(gauge.Bounds().height, 100);
    EXPECT_EQ(gauge.Kind(), TGaugeKind::gkHorizontalBar);
    EXPECT_TRUE(gauge.ShowText());
    EXPECT_EQ(gauge.BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(gauge.ForeColor(), ui::colors::Black);
    EXPECT_EQ(gauge.BackColor(), ui::colors::White);
    EXPECT_EQ(gauge.MinValue(), 0);
    EXPECT_EQ(gauge.MaxValue(), 100);
    EXPECT_EQ(gauge.Progress(), 0);
    EXPECT_TRUE(gauge.CustomPaint());

    // The text "0%" is 12 × 13 in the recording canvas: centred in R (1, 1, 99, 99).
    EXPECT_THAT(PaintLog(gauge),
                ElementsAre("screen CreateImage image1 100x100",                         //
                            "image1 CopyRect 0,0,100,100 from itself at 0,0 BLACKNESS",  //
                            "screen CreateImage image2 100x100",                         //
                            "image2 FillRect 0,0,100,100 brush sys:6",                   // MakeLike
                            "image2 CopyRect 0,0,100,100 from itself at 0,0 BLACKNESS",  //
                            "image2 FillRect 1,1,99,99 brush #FFFFFF",                   // 0 %: nothing filled
                            "image1 CopyRect 0,0,100,100 from image2 at 0,0 SRCINVERT",  //
                            "screen CreateImage image3 100x100",                         //
                            "image3 FillRect 0,0,100,100 brush sys:6",                   //
                            "image3 CopyRect 0,0,100,100 from itself at 0,0 BLACKNESS",  //
                            "image3 TextRect \"0%\" at 43,43 clip 1,1,99,99 colour sys:15 brush clear",
                            "image1 CopyRect 0,0,100,100 from image3 at 0,0 SRCINVERT",  //
                            "screen CopyRect 0,0,100,100 from image1 at 0,0 SRCCOPY"));
}

TEST(MyGauges, BarGeometry) {
    struct Case {
        TGaugeKind kind;
        TBorderStyle border;
        int width, height, percent;
        std::vector<std::string> lines;
    };
    // Both background rectangles belong to a 140 × 16 gauge: a frame takes one pixel from each
    // side, no frame leaves the full area. A case with another size would need its own background
    // line.
    const std::string back = "FillRect 1,1,139,15 brush #FFFFFF";
    const std::string backNoFrame = "FillRect 0,0,140,16 brush #FFFFFF";
    // Vertical bars grow upwards from the bottom edge: at 50 % of H = 15 the height is 7, so the
    // top is 15 - 7 = 8. At 0 % the vertical kind still records a fill of no height (15 to 15),
    // whereas the horizontal kind records none.
    const Case cases[] = {
        // R = (1, 1, 139, 15), W = 139: F = 69, an absolute right edge.
        {TGaugeKind::gkHorizontalBar, TBorderStyle::bsSingle, 140, 16, 50, {back, "FillRect 1,1,69,15 brush #0000FF"}},
        {TGaugeKind::gkHorizontalBar,
         TBorderStyle::bsSingle,
         140,
         16,
         100,
         {back, "FillRect 1,1,139,15 brush #0000FF"}},
        {TGaugeKind::gkHorizontalBar, TBorderStyle::bsSingle, 140, 16, 0, {back}},
        // 1 % of 139 is 1.39: F = 1 is an absolute right edge, so nothing shows beside the frame.
        {TGaugeKind::gkHorizontalBar, TBorderStyle::bsSingle, 140, 16, 1, {back, "FillRect 1,1,1,15 brush #0000FF"}},
        // Without a frame, H = 17 and F is capped at 16: the top row keeps the back colour.
        {TGaugeKind::gkVerticalBar,
         TBorderStyle::bsNone,
         140,
         16,
         100,
         {backNoFrame, "FillRect 0,1,141,17 brush #0000FF"}},
        {TGaugeKind::gkVerticalBar, TBorderStyle::bsSingle, 140, 16, 50, {back, "FillRect 1,8,139,15 brush #0000FF"}},
        {TGaugeKind::gkVerticalBar, TBorderStyle::bsSingle, 140, 16, 0, {back, "FillRect 1,15,139,15 brush #0000FF"}},
    };
    for (const Case& c : cases) {
        // A new gauge for each case keeps kind, border and progress from carrying over into the
        // next one.
        TMyGauges gauge(nullptr, "gauge");
        gauge.SetBounds({0, 0, c.width, c.height});
        gauge.SetKind(c.kind);
        gauge.SetBorderStyle(c.border);
        gauge.SetForeColor(ui::colors::Blue);
        gauge.SetProgress(c.percent);
        EXPECT_EQ(KindLines(gauge), c.lines) << static_cast<int>(c.kind) << " at " << c.percent << "%";
    }
}

// Three different colours show which property feeds which part: silver from the control lies
// behind the dial, white from the back colour fills it, and blue from the fore colour draws the
// outline, the sector and the needle.
TEST(MyGauges, TextPieAndNeedleKinds) {
    TMyGauges gauge(nullptr, "gauge");
    gauge.SetForeColor(ui::colors::Blue);
    gauge.SetColor(ui::colors::Silver);
    gauge.SetProgress(25);

    gauge.SetKind(TGaugeKind::gkText);
    EXPECT_THAT(KindLines(gauge), ElementsAre("FillRect 1,1,99,99 brush sys:8"));  // the font's colour

    // W = H = 99, MX = MY = 49, A = π: the sector starts at (98, 49).
    gauge.SetKind(TGaugeKind::gkPie);
    EXPECT_THAT(KindLines(gauge),
                ElementsAre("FillRect 1,1,99,99 brush #C0C0C0", "Ellipse 1,1,99,99 pen #0000FF brush #FFFFFF",
                            "Pie 1,1,99,99 from 98,49 to 49,0 pen #0000FF brush #0000FF"));

    // MX = 50, A = π/4: the needle ends at (round(14.64), round(28.70)).
    gauge.SetKind(TGaugeKind::gkNeedle);
    // The needle starts at (50, 98) and ends at x = 50 - 50 · cos 45° = 14.64 and y = 98 - 98 ·
    // sin 45° = 28.70. The box of the Pie call reaches down to 197, about twice the gauge's
    // height, so that its upper half alone forms the dial.
    EXPECT_THAT(
        KindLines(gauge),
        ElementsAre("FillRect 1,1,99,99 brush #C0C0C0", "Pie 1,1,99,197 from 100,98 to 1,98 pen #0000FF brush #FFFFFF",
                    "MoveTo 1,99", "LineTo 100,99 pen #0000FF", "MoveTo 50,98", "LineTo 15,29 pen #0000FF"));

    // At 0 % neither the needle nor the sector is drawn: only the dial and the ellipse.
    gauge.SetProgress(0);
    EXPECT_EQ(KindLines(gauge).size(), 4u);
    gauge.SetKind(TGaugeKind::gkPie);
    EXPECT_EQ(KindLines(gauge).size(), 2u);
}

TEST(MyGauges, TextIsThePercentAndTheFreeTextInTheControlColour) {
    TMyGauges gauge(nullptr, "gauge");
    gauge.SetBounds({0, 0, 140, 16});
    gauge.SetColor(ui::colors::Silver);
    // The font brings only its boldness into the expected line; the text colour there is the
    // control's silver.
    ui::Font font;
    font.bold = true;
    gauge.SetFont(font);
    gauge.SetProgress(45);
    // The free text follows the percent directly, so it has to bring its own leading space. Width
    // counts characters, not bytes: 12 characters at 6 pixels each give 72, Cyrillic letters
    // included.
    gauge.SetText(" (123 Мб)");
    RecordingCanvas screen(140, 16);
    gauge.Paint(screen);
    // 12 characters: 72 pixels wide; X = (139 - 72) / 2, Y = (15 - 13) / 2.
    EXPECT_THAT(screen.LogOf("image3"),
                ElementsAre("FillRect 0,0,140,16 brush sys:6", "CopyRect 0,0,140,16 from itself at 0,0 BLACKNESS",
                            "TextRect \"45% (123 Мб)\" at 33,1 clip 1,1,139,15 colour #C0C0C0 bold brush clear"));

    gauge.SetShowText(false);
    RecordingCanvas plain(140, 16);
    gauge.Paint(plain);
    // With the text off the third image is not created at all, rather than created and left blank.
    EXPECT_EQ(plain.ImagesMade(), 2);
    EXPECT_TRUE(plain.LogOf("image3").empty());
}

TEST(MyGauges, PercentAndClamps) {
    struct Case {
        std::int32_t min, max, progress;
        int percent;
    };
    // Percent is (progress - min) · 100 / (max - min) with the fraction dropped: 104 of 1000 gives
    // 10.4, hence 10. Equal ends would divide by zero and must give 0. In the last case max - min
    // is 4294967294, which does not fit in 32 bits.
    const Case cases[] = {
        {0, 100, 45, 45},
        {0, 100, 150, 100},  // stored as 100
        {0, 100, -5, 0},     // stored as 0
        {0, 1000, 104, 10},
        {0, 3, 2, 66},  // truncated
        {-100, 100, 0, 50},
        {5, 5, 5, 0},  // equal ends
        // The whole 32-bit range: the differences must not wrap.
        {-2147483647, 2147483647, 0, 50},
    };
    for (const Case& c : cases) {
        TMyGauges gauge(nullptr, "gauge");
        gauge.BeginLoading();
        gauge.SetMaxValue(c.max);
        gauge.SetMinValue(c.min);
        gauge.EndLoading();
        gauge.SetProgress(c.progress);
        EXPECT_GE(gauge.Progress(), c.min);
        EXPECT_LE(gauge.Progress(), c.max);
        EXPECT_EQ(gauge.Percent(), c.percent) << c.min << ".." << c.max << " at " << c.progress;
    }

    TMyGauges gauge(nullptr, "gauge");
    gauge.SetProgress(80);
    // Lowering the maximum pulls the stored progress down with it, from 80 to 50, without another
    // SetProgress call.
    gauge.SetMaxValue(50);
    EXPECT_EQ(gauge.Progress(), 50);
    gauge.SetMinValue(20);
    gauge.SetProgress(10);
    EXPECT_EQ(gauge.Progress(), 20);
    gauge.SetMaxValue(20);  // equal ends are allowed
    EXPECT_EQ(gauge.Percent(), 0);
}

TEST(MyGauges, EndsOnTheWrongSideAreRefusedOutsideLoading) {
    TMyGauges gauge(nullptr, "gauge");
    try {
        // The minimum is checked against the current maximum of 100, and the message names 99, one
        // less, as the upper limit. A refused value must leave the old one in place, which is read
        // back after the catch block.
        gauge.SetMinValue(200);
        // ADD_FAILURE records the failure but does not leave the test, so the checks after the try
        // block still run.
        ADD_FAILURE() << "no error";
    } catch (const base::EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "Value must be between -2147483647 and 99");
    }
    EXPECT_EQ(gauge.MinValue(), 0);

    gauge.SetMinValue(10);
    try {
        gauge.SetMaxValue(5);
        ADD_FAILURE() << "no error";
    } catch (const base::EInvalidOperation& error) {
        EXPECT_STREQ(error.what(), "Value must be between 11 and 2147483647");
    }
    EXPECT_EQ(gauge.MaxValue(), 100);

    // A form description may set the ends in any order.
    gauge.BeginLoading();
    // 500 lies above the current maximum of 100 and would throw outside the loading bracket.
    gauge.SetMinValue(500);
    gauge.SetMaxValue(1000);
    gauge.EndLoading();
    EXPECT_EQ(gauge.MinValue(), 500);
    EXPECT_EQ(gauge.MaxValue(), 1000);
}

TEST(MyGauges, RepaintsOnlyWhenThePictureChanges) {
    TMyGauges gauge(nullptr, "gauge");
    gauge.SetMaxValue(1000);
    gauge.SetProgress(100);
    int before = gauge.RepaintCount();

    // None of these calls up to the clamped one may count: the percent stays at 10, a new text
    // alone asks for no repaint, and the other setters receive the value they already hold.
    gauge.SetProgress(104);  // still 10 %
    gauge.SetText(" (1 Мб)");
    gauge.SetForeColor(gauge.ForeColor());
    gauge.SetKind(gauge.Kind());
    gauge.SetMaxValue(1000);
    gauge.SetProgress(5000);                      // clamped to 1000 …
    EXPECT_EQ(gauge.RepaintCount(), before + 1);  // … which is 100 %: the only repaint
    before = gauge.RepaintCount();

    gauge.SetProgress(2000);  // clamps to the same value
    EXPECT_EQ(gauge.RepaintCount(), before);

    // Six real changes must add exactly six repaints. The last one counts although the percent
    // stays at 100, because the progress of 1000 still equals the maximum.
    gauge.SetForeColor(ui::colors::Red);
    gauge.SetBackColor(ui::colors::Silver);
    gauge.SetKind(TGaugeKind::gkPie);
    gauge.SetShowText(false);
    gauge.SetBorderStyle(TBorderStyle::bsNone);
    gauge.SetMinValue(1);
    EXPECT_EQ(gauge.RepaintCount(), before + 6);
}

// With a high-contrast theme the picture is the theme's: every colour drawn is a system colour,
// and the text is drawn in the window's text colour, then over the filled part once more in the
// selection's text colour, so it reads on both.
TEST(MyGauges, UnderAHighContrastThemeOnlyTheSystemsColoursAreDrawn) {
    testing_support::ScriptedApplication app;
    ui::Form form(app, "form");
    TMyGauges gauge(&form, "gaPhys");
    gauge.SetBounds({0, 0, 140, 16});
    gauge.SetForeColor(ui::colors::Blue);
    gauge.SetProgress(50);
    gauge.SetText(" (123 Мб)");
    app.Scripted().SetHighContrast(true);
    const std::vector<std::string> log = PaintLog(gauge);
    for (const std::string& line : log) EXPECT_EQ(line.find('#'), std::string::npos) << line;
    std::vector<std::string> text;
    for (const std::string& line : log)
        if (line.find("TextRect") != std::string::npos) text.push_back(line);
    // R = (1, 1, 139, 15), the bar filled to the right edge 69; "50% (123 Мб)" is 72 × 13, so
    // X = (139 - 1 + 1 - 72) div 2 = 33 and Y = (15 - 1 + 1 - 13) div 2 = 1, as without the theme.
    EXPECT_THAT(text, ElementsAre("image1 TextRect \"50% (123 Мб)\" at 33,1 clip 1,1,139,15 colour sys:8 brush clear",
                                  "image1 TextRect \"50% (123 Мб)\" at 33,1 clip 1,1,69,15 colour sys:14 brush clear"));
    app.Scripted().SetHighContrast(false);
    EXPECT_NE(PaintLog(gauge), log) << "the gauge's own colours again";
}

// A gauge below its threshold is drawn in the warning colour, which the theme gives too, and the
// filled part of a high-contrast picture takes it instead of the selection's colour.
TEST(MyGauges, UnderAHighContrastThemeAGaugeBelowItsThresholdKeepsTheWarningColour) {
    testing_support::ScriptedApplication app;
    ui::Form form(app, "form");
    TMyGauges gauge(&form, "gaPhys");
    gauge.SetBounds({0, 0, 140, 16});
    gauge.SetForeColor(ui::colors::Warning);
    gauge.SetProgress(50);
    app.Scripted().SetHighContrast(true);
    const std::string warning = RecordingCanvas::ColorText(ui::colors::Warning);
    const std::string highlight = RecordingCanvas::ColorText(ui::colors::Highlight);
    const std::vector<std::string> log = PaintLog(gauge);
    EXPECT_THAT(log, Contains("image1 FillRect 1,1,69,15 brush " + warning));
    for (const std::string& line : log) EXPECT_EQ(line.find("FillRect 1,1,69,15 brush " + highlight), std::string::npos) << line;
}

// What a screen reader hears: the label that names the gauge, then what it shows.
TEST(MyGauges, AScreenReaderHearsTheLabelThenTheFigure) {
    TMyGauges label(nullptr, "Label1");  // any control with a text names it
    label.SetText("Физическая");
    TMyGauges gauge(nullptr, "gaPhys");
    gauge.SetMaxValue(1000);
    gauge.SetProgress(830);
    gauge.SetText(" (20975 Мб)");
    EXPECT_EQ(gauge.AccessibleName(), "83% (20975 Мб)") << "without a label, the figure alone";
    gauge.SetLabelledBy(&label);
    EXPECT_EQ(gauge.AccessibleName(), "Физическая: 83% (20975 Мб)");
    EXPECT_EQ(gauge.ShownText(), "83% (20975 Мб)");
}

}  // namespace

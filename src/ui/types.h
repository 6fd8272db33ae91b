#pragma once
// Plain value types shared by the widget kit and its backends.
#include <cstdint>
#include <string>

namespace ui {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const Rect&) const = default;
};

// A colour as the system stores it: 0x00BBGGRR.
struct Color {
    std::uint32_t bgr = 0;
    static constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return Color{std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16)};
    }
    bool operator==(const Color&) const = default;
};

namespace colors {
inline constexpr Color Black = Color::Rgb(0, 0, 0);
inline constexpr Color White = Color::Rgb(255, 255, 255);
inline constexpr Color Red = Color::Rgb(255, 0, 0);
inline constexpr Color Blue = Color::Rgb(0, 0, 255);
inline constexpr Color Navy = Color::Rgb(0, 0, 128);
inline constexpr Color Gray = Color::Rgb(128, 128, 128);
inline constexpr Color Silver = Color::Rgb(192, 192, 192);
// The system's face colour of dialogs and buttons; backends map it to the real one.
inline constexpr Color BtnFace = Color{0xFF00000Fu};
inline constexpr Color WindowText = Color{0xFF000008u};
inline constexpr Color Window = Color{0xFF000005u};
// The system colour of window frames (COLOR_WINDOWFRAME).
inline constexpr Color WindowFrame = Color{0xFF000006u};
// The background and text of selected items (COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT).
inline constexpr Color Highlight = Color{0xFF00000Du};
inline constexpr Color HighlightText = Color{0xFF00000Eu};
// Text of disabled controls (COLOR_GRAYTEXT).
inline constexpr Color GrayText = Color{0xFF000011u};
// What the system draws a warning in; no index of its own: the backend picks it, high contrast
// respected.
inline constexpr Color Warning = Color{0xFF000100u};
inline constexpr bool IsSystem(Color c) { return (c.bgr & 0xFF000000u) != 0; }
}  // namespace colors

struct Font {
    std::string name = "MS Sans Serif";
    int size = 8;  // points
    bool bold = false;
    bool underline = false;
    Color color = colors::WindowText;
    bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Center, Right };
// What a control is to a screen reader, for the controls that draw themselves (the system
// names the others).
enum class AccessibleRole { Default, PushButton, Graphic, StaticText, ProgressBar, Separator, List, Link };

enum class Cursor { Default, HandPoint };

// Modifier keys held during a key press.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const ShiftState&) const = default;
};

// Virtual-key codes the kit and the forms refer to by name.
namespace keys {
inline constexpr std::uint16_t Return = 0x0D;
inline constexpr std::uint16_t Escape = 0x1B;
}  // namespace keys

// A modal window's or a message box's answer. The values are the system's numbers (IDOK = 1 …
// IDNO = 7), so they pass through unchanged.
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

}  // namespace ui

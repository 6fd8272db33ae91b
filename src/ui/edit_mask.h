#pragma once
// An edit mask such as "!90:00;1;_": input positions and literals, whether literals are kept
// in the text, and the character that shows an unfilled position while editing.
//   0 digit (required)   9 digit or blank   # digit, sign or blank
//   L letter (required)  l letter or blank  A letter or digit (required)  a letter, digit or blank
//   C any character (required)  c any character or blank
//   \x the literal x     ! optional positions are kept as leading blanks: a loaded text is fitted
//                          from the right     > < (case conversion, accepted and ignored)
// Any other character is a literal. Masks are ASCII; the text's characters are bytes.
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class EditMask {
public:
    explicit EditMask(std::string_view mask);

    // Character positions of the field, input positions and literals alike.
    int Length() const { return static_cast<int>(slots_.size()); }
    bool IsLiteral(int position) const;
    bool Accepts(int position, char c) const;
    char BlankChar() const { return blank_; }
    bool SavesLiterals() const { return saveLiterals_; }
    // The mask's "!": optional positions are kept as leading blanks.
    bool FromRight() const { return fromRight_; }
    // The literal at a position (0 for an input position).
    char LiteralAt(int position) const { return IsLiteral(position) ? slots_[static_cast<std::size_t>(position)].literal : 0; }

    // The field's state is its shown characters, one per position: literals in place and
    // BlankChar() where nothing is filled.
    std::string Empty() const;
    // The text the field reads back: blanks for unfilled positions, without the literals when
    // the mask does not keep them.
    std::string TextOf(const std::string& shown) const;
    // The shown characters for a text set by the program: each character is matched to a
    // position (from the right with "!", else from the left); a literal of the mask in the text
    // is taken at its place (only when the mask keeps its literals: otherwise the text holds
    // input characters alone), a character a position refuses leaves it unfilled, and what finds
    // no position is dropped.
    std::string Fit(std::string_view text) const;

    // The next input position at or after `position` (Length() when none), and the one before
    // it (-1 when none).
    int NextInput(int position) const;
    int PreviousInput(int position) const;

private:
    struct Slot {
        char literal = 0;  // 0 for an input position
        char kind = 0;     // the mask character of an input position
    };
    std::vector<Slot> slots_;
    bool fromRight_ = false;
    bool saveLiterals_ = true;
    char blank_ = '_';
};

// The read-back text of a text loaded into a field with this mask.
std::string FitToMask(std::string_view mask, std::string_view text);

}  // namespace ui

/*
 * Parses a mask into one slot per field position, either a literal or an input kind, and converts
 * between a program's text and the characters shown. The constructor fills slots_ and the flags,
 * which the other methods only read. Fit lays a text over the result of Empty, and TextOf reads
 * such a string back; FitToMask runs the two in turn.
 */
#include "edit_mask.h"

namespace ui {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes from 0x80 up count as letters, so each byte of a multi-byte UTF-8 character takes a
// position of its own. The cast matters where char is signed.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; }
bool IsInputKind(char c) { return std::string_view("09#LlAaCc").find(c) != std::string_view::npos; }

}  // namespace

EditMask::EditMask(std::string_view mask) {
    // The last two ";"-separated fields are the literal flag and the blank character.
    std::string_view body = mask;
    // The body ends at the first semicolon: "!90:00;1;_" gives the body "!90:00", the flag "1" and
    // the blank '_'. A missing or empty field keeps its default.
    const std::size_t first = mask.find(';');
    if (first != std::string_view::npos) {
        body = mask.substr(0, first);
        std::string_view rest = mask.substr(first + 1);
        const std::size_t second = rest.find(';');
        const std::string_view flag = rest.substr(0, second);
        if (!flag.empty()) saveLiterals_ = flag[0] != '0';
        if (second != std::string_view::npos && second + 1 < rest.size()) blank_ = rest[second + 1];
    }
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '!') {
            fromRight_ = true;
        } else if (c == '>' || c == '<') {
        } else if (c == '\\' && i + 1 < body.size()) {
            // Stepping i past the escaped character keeps it from being read as an input kind on
            // the next turn. A backslash that ends the body has nothing to escape and becomes a
            // literal itself.
            slots_.push_back({body[++i], 0});
        } else if (IsInputKind(c)) {
            slots_.push_back({0, c});
        } else {
            slots_.push_back({c, 0});
        }
    }
}

bool EditMask::IsLiteral(int position) const {
    return position >= 0 && position < Length() && slots_[static_cast<std::size_t>(position)].literal != 0;
}

// An optional kind is tested like its required twin: '9' refuses a space just as '0' does, and Fit
// then leaves that position blank.
bool EditMask::Accepts(int position, char c) const {
    if (position < 0 || position >= Length() || IsLiteral(position)) return false;
    switch (slots_[static_cast<std::size_t>(position)].kind) {
        case '0':
        case '9': return IsDigit(c);
        case '#': return IsDigit(c) || c == '+' || c == '-';
        case 'L':
        case 'l': return IsLetter(c);
        case 'A':
        case 'a': return IsLetter(c) || IsDigit(c);
        default: return static_cast<unsigned char>(c) >= 0x20;
    }
}

std::string EditMask::Empty() const {
    std::string shown;
    for (const Slot& slot : slots_) shown += slot.literal ? slot.literal : blank_;
    return shown;
}

std::string EditMask::TextOf(const std::string& shown) const {
    std::string text;
    for (int i = 0; i < Length(); ++i) {
        // A string shorter than the mask reads as unfilled for the positions it lacks.
        const char c = i < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(i)] : blank_;
        if (IsLiteral(i)) {
            if (saveLiterals_) text += slots_[static_cast<std::size_t>(i)].literal;
        } else {
            text += c == blank_ ? ' ' : c;
        }
    }
    return text;
}

std::string EditMask::Fit(std::string_view text) const {
    std::string shown = Empty();
    const int length = Length();
    const int count = static_cast<int>(text.size());
    const int step = fromRight_ ? -1 : 1;
    int t = fromRight_ ? count - 1 : 0;
    // With "!90:00;1;_" and the text "1:30", p starts at 4 and t at 3; 0, 3, the colon and 1 find
    // their places and t runs out, leaving "_1:30". The text "130" gives the same, because a
    // literal it lacks uses up no character.
    for (int p = fromRight_ ? length - 1 : 0; p >= 0 && p < length && t >= 0 && t < count; p += step) {
        const char c = text[static_cast<std::size_t>(t)];
        if (IsLiteral(p)) {
            // A text of a mask that does not keep its literals holds none: a blank in it is an
            // unfilled position, never a blank literal.
            if (saveLiterals_ && c == slots_[static_cast<std::size_t>(p)].literal) t += step;
            continue;
        }
        if (Accepts(p, c)) shown[static_cast<std::size_t>(p)] = c;
        // A refused character is used up together with its position, so the ones after it do not
        // shift: "x5" in the mask "00" gives "_5".
        t += step;
    }
    return shown;
}

int EditMask::NextInput(int position) const {
    if (position < 0) position = 0;
    while (position < Length() && IsLiteral(position)) ++position;
    return position;
}

int EditMask::PreviousInput(int position) const {
    if (position > Length()) position = Length();
    --position;
    while (position >= 0 && IsLiteral(position)) --position;
    return position;
}

std::string FitToMask(std::string_view mask, std::string_view text) {
    const EditMask editMask(mask);
    return editMask.TextOf(editMask.Fit(text));
}

}  // namespace ui

#include "mask_edit.h"

#include <algorithm>

namespace ui {

MaskEdit::MaskEdit(Control* parent, std::string name) : Edit(parent, std::move(name)) {}

void MaskEdit::SetEditMask(const std::string& mask) {
    maskText_ = mask;
    mask_ = EditMask(mask);
    const std::string old = Text();
    shown_.clear();
    SetText(old);
    Changed(Property::Style);
}

void MaskEdit::SetText(const std::string& text) {
    if (!Masked()) {
        shown_ = text;
        Edit::SetText(text);
        return;
    }
    const std::string shown = mask_.Fit(text);
    const bool shownChanged = shown != shown_;
    shown_ = shown;
    const std::string fitted = mask_.TextOf(shown_);
    if (fitted != Text()) {
        Edit::SetText(fitted);
    } else if (shownChanged) {
        Changed(Property::Text);
    }
}

void MaskEdit::SetSelection(int start, int length) {
    const int end = static_cast<int>(shown_.size());
    caret_ = std::clamp(start, 0, end);
    selLength_ = std::clamp(length, 0, end - caret_);
}

bool MaskEdit::ClearSelection(std::string& shown) {
    if (selLength_ == 0) return false;
    for (int p = caret_; p < caret_ + selLength_; ++p)
        if (!mask_.IsLiteral(p)) shown[static_cast<std::size_t>(p)] = mask_.BlankChar();
    selLength_ = 0;
    return true;
}

void MaskEdit::CommitByUser(const std::string& shown) {
    if (shown == shown_) return;
    Dispatch([&] {
        shown_ = shown;
        Edit::SetText(mask_.TextOf(shown_));
    });
}

void MaskEdit::TypeText(const std::string& text) {
    if (!Masked()) {
        Edit::TypeText(text);
        return;
    }
    for (const char c : text) TypeChar(c);
}

void MaskEdit::TypeChar(char c) {
    if (!Masked() || !Editable()) return;
    std::string shown = shown_;
    ClearSelection(shown);
    // Typing the separator ends the part before it: the caret goes past the separator, and with
    // "!" the digits typed so far move to its right end ("9:05" is 9 hours, as when loaded).
    int separator = caret_;
    while (separator < mask_.Length() && !mask_.IsLiteral(separator)) ++separator;
    if (separator < mask_.Length() && mask_.LiteralAt(separator) == c && !mask_.Accepts(mask_.NextInput(caret_), c)) {
        if (mask_.FromRight()) AlignPartRight(shown, separator);
        caret_ = separator + 1;
    } else {
        const int p = mask_.NextInput(caret_);
        if (p < mask_.Length() && mask_.Accepts(p, c)) {
            shown[static_cast<std::size_t>(p)] = c;
            caret_ = p + 1;
        }
    }
    CommitByUser(shown);
}

// The input positions before the literal at `end`, back to the previous literal: the filled
// ones keep their order and end at `end`, the blanks go to the left.
void MaskEdit::AlignPartRight(std::string& shown, int end) const {
    int start = end;
    while (start > 0 && !mask_.IsLiteral(start - 1)) --start;
    std::string filled;
    for (int p = start; p < end; ++p)
        if (shown[static_cast<std::size_t>(p)] != mask_.BlankChar()) filled += shown[static_cast<std::size_t>(p)];
    const int firstFilled = end - static_cast<int>(filled.size());
    for (int p = start; p < end; ++p)
        shown[static_cast<std::size_t>(p)] = p < firstFilled ? mask_.BlankChar() : filled[static_cast<std::size_t>(p - firstFilled)];
}

// Pasted text, and a text that another program sets in the window, go in as if typed at the
// caret over the selection: the field never shows what its text does not hold.
void MaskEdit::PasteText(const std::string& text) {
    if (!Masked()) {
        Edit::TypeText(text);
        return;
    }
    if (!Editable()) return;
    if (text.empty()) {
        std::string shown = shown_;
        if (ClearSelection(shown)) CommitByUser(shown);
        return;
    }
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x80 && static_cast<unsigned char>(c) >= 0x20) TypeChar(c);
}

void MaskEdit::Backspace() {
    if (!Masked() || !Editable()) return;
    std::string shown = shown_;
    if (!ClearSelection(shown)) {
        const int p = mask_.PreviousInput(caret_);
        if (p < 0) return;
        shown[static_cast<std::size_t>(p)] = mask_.BlankChar();
        caret_ = p;
    }
    CommitByUser(shown);
}

void MaskEdit::DeleteKey() {
    if (!Masked() || !Editable()) return;
    std::string shown = shown_;
    if (!ClearSelection(shown)) {
        const int p = mask_.NextInput(caret_);
        if (p >= mask_.Length()) return;
        shown[static_cast<std::size_t>(p)] = mask_.BlankChar();
    }
    CommitByUser(shown);
}

}  // namespace ui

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
    if (mask_.IsLiteral(caret_) && shown[static_cast<std::size_t>(caret_)] == c) {
        ++caret_;  // typing the separator steps over it
    } else {
        const int p = mask_.NextInput(caret_);
        if (p < mask_.Length() && mask_.Accepts(p, c)) {
            shown[static_cast<std::size_t>(p)] = c;
            caret_ = p + 1;
        }
    }
    CommitByUser(shown);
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

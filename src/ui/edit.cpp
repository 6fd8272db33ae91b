/*
 * Keeps the edit's limits and turns user input into text changes. TypeText passes each character
 * to EditedByUser, which sets the text inside Dispatch; TextChanged then runs OnChange.
 */
#include "edit.h"

#include "base/utf8.h"

namespace ui {

Edit::Edit(Control* parent, std::string name) : Control(parent, std::move(name)) { SetColor(colors::Window); }

void Edit::SetMaxLength(int length) {
    length = length < 0 ? 0 : length;
    if (maxLength_ == length) return;
    maxLength_ = length;
    Changed(Property::Style);
}

void Edit::SetReadOnly(bool on) {
    if (readOnly_ == on) return;
    readOnly_ = on;
    Changed(Property::Style);
}

bool Edit::Editable() const {
    if (readOnly_) return false;
    // A disabled parent at any level blocks typing too.
    for (const Control* c = this; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

void Edit::TypeText(const std::string& text) {
    if (!Editable()) return;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t next = base::NextCharacter(text, i);
        // Text is read afresh for each character, as an OnChange handler may have altered it. With
        // a limit of 3, typing "cd" after "ab" stops at "abc".
        if (maxLength_ > 0 && base::CharacterCount(Text()) >= static_cast<std::size_t>(maxLength_)) return;
        EditedByUser(Text() + text.substr(i, next - i));
        i = next;
    }
}

void Edit::EditedByUser(const std::string& text) {
    Dispatch([&] { SetText(text); });
}

void Edit::TextChanged() {
    if (OnChange) OnChange();
}

std::string Edit::BrowseButtonName() const {
    const std::string field = LabelledBy() ? LabelledBy()->Text() : std::string();
    return field.empty() ? kBrowseButtonName : field + ": " + kBrowseButtonSuffix;
}

}  // namespace ui

#include "edit.h"

namespace ui {

std::size_t CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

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
    for (const Control* c = this; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

void Edit::TypeText(const std::string& text) {
    if (!Editable()) return;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        if (maxLength_ > 0 && CharacterCount(Text()) >= static_cast<std::size_t>(maxLength_)) return;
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

}  // namespace ui

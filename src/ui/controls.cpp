#include "controls.h"

#include <utility>

#include "form.h"

namespace ui {

void Label::SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    Changed(Property::Style);
}

void Label::SetWordWrap(bool on) {
    wordWrap_ = on;
    Changed(Property::Style);
}

void Label::SetShadow(Color color, int offset) {
    shadowColor_ = color;
    shadowOffset_ = offset;
    Changed(Property::Style);
}

ListBox::ListBox(Control* parent, std::string name) : Control(parent, std::move(name)) { SetColor(colors::Window); }

void ListBox::Clear() {
    items_.clear();
    itemColors_.clear();
    itemIndex_ = -1;
    ItemsChanged();
}

void ListBox::Add(const std::string& item) {
    items_.push_back(item);
    itemColors_.emplace_back();
    ItemsChanged();
}

void ListBox::SetItem(int index, const std::string& item) {
    if (index < 0 || index >= Count()) return;
    items_[static_cast<std::size_t>(index)] = item;
    ItemsChanged();
}

void ListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    itemColors_.erase(itemColors_.begin() + index);
    if (itemIndex_ >= Count()) itemIndex_ = Count() - 1;
    ItemsChanged();
}

std::optional<Color> ListBox::ItemColor(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return itemColors_[static_cast<std::size_t>(index)];
}

void ListBox::SetItemColor(int index, std::optional<Color> color) {
    if (index < 0 || index >= Count() || itemColors_[static_cast<std::size_t>(index)] == color) return;
    itemColors_[static_cast<std::size_t>(index)] = color;
    ItemsChanged();
}

void ListBox::BeginUpdate() { ++updating_; }

void ListBox::EndUpdate() {
    // After two BeginUpdate calls the first EndUpdate leaves the count at 1 and returns; the
    // second reaches 0 and reports any change once. An extra call at 0 returns before the
    // decrement, so the count can't go negative.
    if (updating_ == 0 || --updating_ > 0) return;
    if (std::exchange(changedWhileUpdating_, false)) Changed(Property::Items);
}

void ListBox::ItemsChanged() {
    if (updating_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    Changed(Property::Items);
}

void ListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) index = -1;
    if (itemIndex_ == index) return;
    itemIndex_ = index;
    Changed(Property::ItemIndex);
}

void ListBox::SelectLine(int index) {
    // Selecting first lets an OnClick handler read the new ItemIndex.
    SetItemIndex(index);
    Click();
}

void Image::SetPicture(Icon icon) {
    picture_ = std::move(icon);
    Changed(Property::Picture);
}

void Image::SetBitmap(const std::string& resourceName, Color transparent) {
    if (resourceName == bitmapName_ && transparent == transparent_) return;
    bitmapName_ = resourceName;
    transparent_ = transparent;
    Changed(Property::Picture);
}

void Button::Click() {
    Control::Click();
    // Read after the handlers, so an OnClick that changes this button's modal result affects the
    // same press.
    if (modalResult_ != ModalResult::None) {
        if (Form* form = OwningForm(); form && form->Modal()) form->SetModalResult(modalResult_);
    }
}

}  // namespace ui

/*
 * Keeps the items, the chosen index and the box's text in step, passing changes to the native peer
 * through Changed. Program calls raise neither OnClick nor OnChange; PickItem is the user's route,
 * which selects through SetItemIndex and then raises both.
 */
#include "combo_box.h"

#include <algorithm>

#include "check_box.h"

namespace ui {

ComboBox::ComboBox(Control* parent, std::string name) : Control(parent, std::move(name)) { SetColor(colors::Window); }

void ComboBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    SetText("");
    Changed(Property::Items);
}

void ComboBox::Add(const std::string& item) {
    items_.push_back(item);
    Changed(Property::Items);
}

void ComboBox::Clear() { SetItems({}); }

void ComboBox::SetItemIndex(int index) {
    // With three items, index 3 becomes -1, which clears the choice and the text.
    if (index < -1 || index >= Count()) index = -1;
    if (itemIndex_ == index) return;
    itemIndex_ = index;
    SetText(index >= 0 ? items_[static_cast<std::size_t>(index)] : std::string());
    Changed(Property::ItemIndex);
}

int ComboBox::IndexOf(const std::string& item) const {
    const auto found = std::find(items_.begin(), items_.end(), item);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void ComboBox::SetDropDownCount(int count) {
    count = std::max(count, 1);
    if (dropDownCount_ == count) return;
    dropDownCount_ = count;
    Changed(Property::Bounds);
}

void ComboBox::PickItem(int index) {
    // Checked before SetItemIndex, which would turn a bad index into -1 and drop the current
    // choice.
    if (index < 0 || index >= Count() || index == itemIndex_ || !EnabledWithParents(*this)) return;
    SetItemIndex(index);
    Dispatch([this] {
        if (OnClick) OnClick();
        if (OnChange) OnChange();
    });
}

}  // namespace ui

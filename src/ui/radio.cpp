/*
 * Makes radio buttons under one parent exclude one another, and builds a group box that fills
 * itself with such buttons from a list of texts. The group stores no index: ItemIndex is read from
 * the buttons' checked states. SetItemIndex sets those states directly, while PickItem goes
 * through the button's Click, which leads on to the group's OnClick.
 */
#include "radio.h"

#include <algorithm>

#include "application.h"
#include "check_box.h"

namespace ui {

void RadioButton::SetChecked(bool checked) {
    if (!StoreChecked(checked)) return;
    if (checked && Parent()) {
        for (Control* sibling : Parent()->Children()) {
            if (sibling == this) continue;
            // The nested call passes false and so skips this loop, which ends the recursion after
            // one level.
            if (auto* radio = dynamic_cast<RadioButton*>(sibling)) radio->SetChecked(false);
        }
    }
    Changed(Property::Checked);
}

void RadioButton::Click() {
    if (!EnabledWithParents(*this) || Checked()) return;
    SetChecked(true);
    Control::Click();
}

RadioGroup::RadioGroup(Control* parent, std::string name) : GroupBox(parent, std::move(name)) {}

RadioGroup::~RadioGroup() = default;

void RadioGroup::SetItems(std::vector<std::string> items) {
    // Read before the buttons go. The choice is kept by position, not by text: with index 2
    // chosen, a new list of two items starts with none checked.
    const int chosen = ItemIndex();
    items_ = std::move(items);
    buttons_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto button = std::make_unique<RadioButton>(this, Name() + "Item" + std::to_string(i));
        button->SetCaption(items_[i]);
        button->SetFont(GetFont());
        // Looks up the group's OnClick at the click, so a handler set after SetItems still runs.
        button->OnClick = [this] {
            if (OnClick) OnClick();
        };
        buttons_.push_back(std::move(button));
    }
    if (chosen >= 0 && chosen < static_cast<int>(buttons_.size())) buttons_[static_cast<std::size_t>(chosen)]->SetChecked(true);
    Arrange();
    // Buttons added after the group is on screen get their windows now.
    if (Peer()) {
        if (PeerFactory* peers = App().Peers())
            for (auto& button : buttons_) button->CreatePeers(*peers);
    }
}

int RadioGroup::ItemIndex() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->Checked()) return static_cast<int>(i);
    return -1;
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size())) {
        buttons_[static_cast<std::size_t>(index)]->SetChecked(true);
    } else {
        for (auto& button : buttons_) button->SetChecked(false);
    }
}

void RadioGroup::SetColumns(int columns) {
    // At least one column, since Arrange divides by it.
    columns = std::clamp(columns, 1, 16);
    if (columns_ == columns) return;
    columns_ = columns;
    Arrange();
}

void RadioGroup::PickItem(int index) {
    if (index >= 0 && index < static_cast<int>(buttons_.size())) buttons_[static_cast<std::size_t>(index)]->Click();
}

// Designed coordinates: below the caption, the rows share the height and the columns the width.
void RadioGroup::Arrange() {
    if (buttons_.empty()) return;
    const int count = static_cast<int>(buttons_.size());
    // Rounded up, and filled column by column: five items in two columns give three rows, items 0
    // to 2 on the left, 3 and 4 on the right.
    const int rows = (count + columns_ - 1) / columns_;
    const int top = 16;
    const int left = 8;
    const int columnWidth = std::max(1, (Bounds().width - 2 * left) / columns_);
    const int rowHeight = std::max(1, (Bounds().height - top - 4) / rows);
    const int buttonHeight = std::min(rowHeight, 17);
    for (int i = 0; i < count; ++i) {
        const int column = i / rows;
        const int row = i % rows;
        buttons_[static_cast<std::size_t>(i)]->SetBounds(
            Rect{left + column * columnWidth, top + row * rowHeight + (rowHeight - buttonHeight) / 2, columnWidth - 4,
                 buttonHeight});
    }
}

}  // namespace ui

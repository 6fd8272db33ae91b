/*
 * Holds the rows, columns and selected row of a list and announces their changes as property
 * changes. Row edits go through ItemsChanged, which holds the notice back while a BeginUpdate is
 * open, and the last EndUpdate sends one for them all. The program selects through SetItemIndex;
 * clicks, keys and the peer go through SelectionChangedByUser, which also fires OnSelectItem.
 * itemIndex_ is -1 or an existing row, so whatever removes or reorders rows must adjust it too.
 */
#include "list_view.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace ui {

ListView::ListView(Control* parent, std::string name) : Control(parent, std::move(name)) { SetColor(colors::Window); }

void ListView::SetColumns(std::vector<ListColumn> columns) {
    if (columns == columns_) return;
    columns_ = std::move(columns);
    Changed(Property::Columns);
}

void ListView::AddColumn(const std::string& caption, int width) {
    columns_.push_back(ListColumn{caption, width});
    Changed(Property::Columns);
}

int ListView::AddItem(ListItem item) {
    items_.push_back(std::move(item));
    ItemsChanged();
    return Count() - 1;
}

void ListView::SetItem(int index, ListItem item) {
    if (index < 0 || index >= Count()) return;
    items_[static_cast<std::size_t>(index)] = std::move(item);
    ItemsChanged();
}

void ListView::DeleteItem(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    // With row 3 selected, deleting row 1 moves the selection to 2, and deleting row 3 itself
    // leaves none.
    if (itemIndex_ == index) itemIndex_ = -1;
    else if (itemIndex_ > index) --itemIndex_;
    ItemsChanged();
}

void ListView::Clear() {
    items_.clear();
    itemIndex_ = -1;
    ItemsChanged();
}

void ListView::SetCellTips(bool on) {
    if (on == cellTips_) return;
    cellTips_ = on;
    Changed(Property::Style);
}

std::string ListView::CellText(int index, int column) const {
    if (index < 0 || index >= Count() || column < 0) return {};
    const ListItem& item = Item(index);
    if (column == 0) return item.caption;
    // Sub-items start at column 1, so column 2 reads subItems[1]; a row with too few gives an
    // empty text.
    const auto sub = static_cast<std::size_t>(column - 1);
    return sub < item.subItems.size() ? item.subItems[sub] : std::string();
}

void ListView::BeginUpdate() { ++updating_; }

void ListView::EndUpdate() {
    // Only the outermost call goes on, and one without a matching BeginUpdate is ignored, so the
    // count stays at 0 or above.
    if (updating_ == 0 || --updating_ > 0) return;
    if (std::exchange(changedWhileUpdating_, false)) Changed(Property::Items);
}

void ListView::ItemsChanged() {
    if (updating_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    Changed(Property::Items);
}

void ListView::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Changed(Property::ItemIndex);
}

void ListView::SortBy(const Comparer& compare) {
    // Positions are sorted instead of rows, so the selection can follow its row: for c, a, b with
    // row 0 selected the order is 1, 2, 0 and the selection becomes 2. Rows that compare equal
    // keep their order.
    std::vector<std::size_t> order(items_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return compare(items_[a], items_[b]) < 0; });
    std::vector<ListItem> sorted;
    sorted.reserve(items_.size());
    int selected = -1;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Moving out of items_ must wait until the sort is over, as the comparer reads the rows
        // there.
        sorted.push_back(std::move(items_[order[i]]));
        if (static_cast<int>(order[i]) == itemIndex_) selected = static_cast<int>(i);
    }
    items_ = std::move(sorted);
    itemIndex_ = selected;
    ItemsChanged();
}

void ListView::ClickAt(int index) {
    if (index < -1 || index >= Count()) index = -1;
    // The old row is reported as deselected before the new one is selected: going from row 1 to
    // row 4 gives (1, false), then (4, true).
    if (itemIndex_ != index && itemIndex_ >= 0) SelectionChangedByUser(itemIndex_, false);
    if (index >= 0) SelectionChangedByUser(index, true);
    Click();
}

void ListView::DblClickAt(int index) {
    ClickAt(index);
    DblClick();
}

void ListView::SelectByKeyboard(int index) {
    if (index < 0 || index >= Count() || index == itemIndex_) return;
    if (itemIndex_ >= 0) SelectionChangedByUser(itemIndex_, false);
    SelectionChangedByUser(index, true);
}

void ListView::SelectionChangedByUser(int index, bool selected) {
    // The index is checked here again because a handler of the deselection may have deleted rows.
    if (index < 0 || index >= Count()) return;
    if (selected) {
        if (itemIndex_ == index) return;
        itemIndex_ = index;
    } else {
        // A late deselection of a row that is no longer the selected one must not clear the
        // present selection.
        if (itemIndex_ != index) return;
        itemIndex_ = -1;
    }
    // The native list already shows it; the peer leaves an unchanged selection alone.
    Changed(Property::ItemIndex);
    // itemIndex_ is already up to date here, so the handler can read the new selection.
    if (OnSelectItem) Dispatch([&] { OnSelectItem(index, selected); });
}

}  // namespace ui

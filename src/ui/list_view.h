#pragma once
// A report-style list: columns with captions and widths, one row per item (a caption and the
// texts of the further columns), whole-row single selection that stays visible without the
// focus, no editing in place, headers that do not react to clicks. The program sorts it with a
// comparison of its own. A selection the program makes raises no event.
#include <functional>
#include <string>
#include <vector>

#include "control.h"

namespace ui {

struct ListColumn {
    std::string caption;
    int width = 50;  // designed at 96 DPI
    bool operator==(const ListColumn&) const = default;
};

struct ListItem {
    std::string caption;
    std::vector<std::string> subItems;  // the texts of the second column on
    void* data = nullptr;               // the program's own, untouched by the list
    bool operator==(const ListItem&) const = default;
};

class ListView : public Control {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    ListView(Control* parent, std::string name);

    const std::vector<ListColumn>& Columns() const { return columns_; }
    void SetColumns(std::vector<ListColumn> columns);
    void AddColumn(const std::string& caption, int width);

    const std::vector<ListItem>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    const ListItem& Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // Returns the new item's index.
    int AddItem(ListItem item);
    void SetItem(int index, ListItem item);
    void DeleteItem(int index);
    void Clear();
    // Changes to the items are shown once, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // -1 when no row is selected.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    const ListItem* Selected() const { return itemIndex_ < 0 ? nullptr : &Item(itemIndex_); }

    // Negative, zero or positive as a sorts before, with or after b.
    using Comparer = std::function<int(const ListItem& a, const ListItem& b)>;
    // Sorts the rows once (equal rows keep their order); the selected row stays selected.
    void SortBy(const Comparer& compare);
    bool CanFocus() const override { return true; }
    // A cell too narrow for its text (or partly out of sight) shows the whole text in a tooltip
    // while the mouse rests on it.
    bool CellTips() const { return cellTips_; }
    void SetCellTips(bool on);
    // The text of a cell: the caption in column 0, a further text after it; empty past the end.
    std::string CellText(int index, int column) const;

    // A row became selected (selected true) or lost the selection (false) by the user's doing.
    std::function<void(int index, bool selected)> OnSelectItem;

    // A click of the user's on a row, or on empty space (-1), which leaves no row selected:
    // OnSelectItem for each row that changes, then OnClick.
    void ClickAt(int index);
    // A double-click on a row: the first click's work, then OnDblClick.
    void DblClickAt(int index);
    // The user moves the selection with the keyboard: OnSelectItem only.
    void SelectByKeyboard(int index);
    // The native peer reports what the user changed, one row at a time.
    void SelectionChangedByUser(int index, bool selected);

private:
    void ItemsChanged();

    std::vector<ListColumn> columns_;
    std::vector<ListItem> items_;
    int itemIndex_ = -1;
    int updating_ = 0;
    bool changedWhileUpdating_ = false;
    bool cellTips_ = false;
};

}  // namespace ui

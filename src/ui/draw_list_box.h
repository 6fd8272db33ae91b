#pragma once
// A list box whose items the program draws, all of one height, laid out in columns of a given
// width that scroll sideways. Each item has a text and an object slot the list owns (what the
// program keeps there is released with the item). A selection the program makes raises no
// event; the user's raises OnClick.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"
#include "control.h"

namespace ui {

struct ItemDrawState {
    bool selected = false;
    bool focused = false;  // the item has the keyboard focus: it gets the focus rectangle
    bool operator==(const ItemDrawState&) const = default;
};

class DrawListBox : public Control {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    DrawListBox(Control* parent, std::string name);

    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Returns the new item's index.
    int Add(const std::string& text, std::shared_ptr<void> object = nullptr);
    void Delete(int index);
    void Clear();
    // Changes to the items are shown once, at the last EndUpdate.
    void BeginUpdate();
    void EndUpdate();
    // The item's object, or null. Setting it does not redraw (an item may fill its slot while
    // it is being drawn).
    const std::shared_ptr<void>& Object(int index) const { return objects_.at(static_cast<std::size_t>(index)); }
    template <class T>
    T* ObjectAs(int index) const {
        return static_cast<T*>(Object(index).get());
    }
    void SetObject(int index, std::shared_ptr<void> object);

    // -1 when no item is selected.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // Designed at 96 DPI, like the bounds.
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    int ColumnWidth() const { return columnWidth_; }
    void SetColumnWidth(int width);
    // When 1 or more, the columns share the client width instead: each is the client width
    // divided by this count (the native list's, at its DPI), so that exactly this many show.
    int ColumnsInView() const { return columnsInView_; }
    void SetColumnsInView(int count);
    bool CanFocus() const override { return true; }
    // To a screen reader the items are the list's children, named by their texts unless a kind
    // of list says better; the selection is their state.
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::List; }
    int AccessibleItemCount() const override { return Count(); }
    std::string AccessibleItemName(int index) const override;
    int AccessibleSelectedItem() const override { return itemIndex_; }

    // Draws one item in box (pixels of the list's client area). Without a handler the item is
    // filled and its text written.
    std::function<void(Canvas& canvas, int index, Box box, ItemDrawState state)> OnDrawItem;
    void DrawItem(Canvas& canvas, int index, Box box, ItemDrawState state);

    // The user picks an item (a click, or the keyboard): it is selected and OnClick runs.
    void SelectLine(int index);

private:
    void ItemsChanged();

    std::vector<std::string> items_;
    std::vector<std::shared_ptr<void>> objects_;
    int itemIndex_ = -1;
    int itemHeight_ = 16;
    int columnWidth_ = 64;
    int columnsInView_ = 0;
    int updating_ = 0;
    bool changedWhileUpdating_ = false;
};

}  // namespace ui

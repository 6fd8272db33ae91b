#pragma once
// The drop-down list: a closed box showing the chosen item, a list of items below it.
#include <string>
#include <vector>

#include "control.h"

namespace ui {

// ItemIndex set by the program is silent; when the user picks an item OnClick and then
// OnChange fire. Text() is the chosen item's text (empty when none).
class ComboBox : public Control {
public:
    ComboBox(Control* parent, std::string name);
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }

    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    void SetItems(std::vector<std::string> items);
    void Add(const std::string& item);
    void Clear();
    // -1 when no item is chosen.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // The item with this text, or -1.
    int IndexOf(const std::string& item) const;
    // How many items the open list shows before it scrolls.
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int count);
    bool CanFocus() const override { return true; }

    NotifyEvent OnChange;

    // The user picks an item from the list; nothing when it is already chosen or the box is
    // disabled.
    void PickItem(int index);

private:
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    int dropDownCount_ = 8;
};

}  // namespace ui

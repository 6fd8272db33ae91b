#pragma once
// Radio buttons and the radio group.
#include <memory>
#include <string>
#include <vector>

#include "check_box.h"
#include "controls.h"

namespace ui {

// At most one radio button of a parent is checked: checking one unchecks its siblings.
// Checked set by the program is silent; the user's click checks the button and fires OnClick
// when that changed its state (a click on the checked button does nothing).
class RadioButton : public Checkable {
public:
    using Checkable::Checkable;
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }

    void SetChecked(bool checked);
    void Click() override;
};

// A group box that holds one radio button per item, laid out in columns (top to bottom, then
// the next column). ItemIndex set by the program checks its button silently; OnClick fires
// when the user picks another item.
class RadioGroup : public GroupBox {
public:
    RadioGroup(Control* parent, std::string name);
    ~RadioGroup() override;

    const std::vector<std::string>& Items() const { return items_; }
    void SetItems(std::vector<std::string> items);
    // -1 when no item is chosen.
    int ItemIndex() const;
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    RadioButton& Button(int index) { return *buttons_.at(static_cast<std::size_t>(index)); }

    // The user picks an item (a click on its button).
    void PickItem(int index);

protected:
    void BoundsChanged() override { Arrange(); }

private:
    void Arrange();

    std::vector<std::string> items_;
    std::vector<std::unique_ptr<RadioButton>> buttons_;
    int columns_ = 1;
};

}  // namespace ui

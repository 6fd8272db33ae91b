#pragma once
// The plain controls: labels, group boxes, list boxes, images, buttons and self-drawn controls.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control.h"
#include "icon.h"

namespace ui {

class Label : public Captioned {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Captioned::Captioned;

    AccessibleRole GetAccessibleRole() const override { return link_ ? AccessibleRole::Link : AccessibleRole::StaticText; }
    // A link (a mail address) is a tab stop that Enter acts on, as a click does.
    bool IsLink() const { return link_; }
    void SetLink(bool on) { link_ = on; }
    bool CanFocus() const override { return link_; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);
    // Lettering raised over a shadow of this colour, shifted right and down by the offset.
    const std::optional<Color>& ShadowColor() const { return shadowColor_; }
    int ShadowOffset() const { return shadowOffset_; }
    void SetShadow(Color color, int offset);

private:
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
    bool link_ = false;
    std::optional<Color> shadowColor_;
    int shadowOffset_ = 0;
};

class GroupBox : public Captioned {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Captioned::Captioned;
};

class ListBox : public Control {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    ListBox(Control* parent, std::string name);

    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear();
    void Add(const std::string& item);
    void SetItem(int index, const std::string& item);
    void Delete(int index);
    // Changes to the lines are shown once, at the last EndUpdate: a list filled line by line
    // becomes one native fill, and a list cleared and filled again only the lines that differ.
    void BeginUpdate();
    void EndUpdate();
    // -1 when no line is selected.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    bool CanFocus() const override { return true; }

    // The user picks a line (a click on it): selects it and raises OnClick.
    void SelectLine(int index);
    // The native peer reports a selection the user made with the keyboard.
    void SelectionChangedByUser(int index) { itemIndex_ = index; }

    // A list whose lines may each have a colour of their own; set before its window is made.
    bool ColoredLines() const { return coloredLines_; }
    void SetColoredLines(bool colored) { coloredLines_ = colored; }
    // The colour of a line's text; none: the font's. A new line has none.
    std::optional<Color> ItemColor(int index) const;
    void SetItemColor(int index, std::optional<Color> color);

private:
    void ItemsChanged();

    std::vector<std::string> items_;
    std::vector<std::optional<Color>> itemColors_;
    bool coloredLines_ = false;
    int itemIndex_ = -1;
    int updating_ = 0;
    bool changedWhileUpdating_ = false;
};

// A picture cell; it owns its icon and releases the old one when given a new one. It may also
// show a bitmap of the program's resources, stretched to the cell, with the pixels of one
// colour left out (the cell's background shows through them).
class Image : public Control {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Control::Control;
    const Icon& Picture() const { return picture_; }
    void SetPicture(Icon icon);
    // A picture the user clicks (a launch slot) is a button to a screen reader.
    AccessibleRole GetAccessibleRole() const override {
        return OnClick ? AccessibleRole::PushButton : AccessibleRole::Graphic;
    }
    // ... and a keyboard user reaches it as a button.
    bool CanFocus() const override { return static_cast<bool>(OnClick); }
    // What a screen reader hears of a cell that has no hint, asked whenever it asks (a launch
    // slot's program lives in the settings): its name, and whether it shows the choice.
    struct AccessibleFace {
        std::string name;
        bool checked = false;
    };
    std::function<AccessibleFace()> OnAccessibleFace;
    std::string AccessibleName() const override {
        std::string name = Control::AccessibleName();
        return name.empty() && OnAccessibleFace ? OnAccessibleFace().name : name;
    }
    bool AccessibleChecked() const override { return OnAccessibleFace && OnAccessibleFace().checked; }
    bool Center() const { return center_; }
    void SetCenter(bool on) { center_ = on; }
    // The bitmap resource's name (names are matched without regard to case); empty shows none.
    const std::string& BitmapName() const { return bitmapName_; }
    Color TransparentColor() const { return transparent_; }
    void SetBitmap(const std::string& resourceName, Color transparent);

private:
    Icon picture_;
    bool center_ = true;
    std::string bitmapName_;
    Color transparent_ = colors::White;
};

class Button : public Captioned {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Captioned::Captioned;
    ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ModalResult result) { modalResult_ = result; }
    bool Default() const { return default_; }
    void SetDefault(bool on) { default_ = on; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    bool CanFocus() const override { return true; }
    // A press: OnClick, then the button's modal result becomes the form's.
    void Click() override;

private:
    ModalResult modalResult_ = ModalResult::None;
    bool default_ = false;
    bool cancel_ = false;
};

// A control that draws itself on the kit's canvas (gauges and the like).
class CustomControl : public Control {
public:
    using Control::Control;
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    bool CustomPaint() const final { return true; }
};

}  // namespace ui

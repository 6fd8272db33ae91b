/*
 * Keeps texts and objects in two parallel vectors, so an index means the same item in both and
 * every add or removal touches both. Edits end in ItemsChanged, which tells the peer at once or
 * defers to the last EndUpdate. DrawItem hands an item to the program's handler or draws a plain
 * one itself.
 */
#include "draw_list_box.h"

#include <utility>

namespace ui {

DrawListBox::DrawListBox(Control* parent, std::string name) : Control(parent, std::move(name)) {
    SetColor(colors::Window);
}

int DrawListBox::Add(const std::string& text, std::shared_ptr<void> object) {
    items_.push_back(text);
    objects_.push_back(std::move(object));
    ItemsChanged();
    return Count() - 1;
}

void DrawListBox::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    objects_.erase(objects_.begin() + index);
    // The selection follows its item. With six items and index 3 selected, deleting 1 moves it to
    // 2, deleting 3 clears it to -1, and deleting 5 leaves it at 3.
    if (itemIndex_ == index) itemIndex_ = -1;
    else if (itemIndex_ > index) --itemIndex_;
    ItemsChanged();
}

void DrawListBox::Clear() {
    items_.clear();
    objects_.clear();
    itemIndex_ = -1;
    ItemsChanged();
}

void DrawListBox::BeginUpdate() { ++updating_; }

void DrawListBox::EndUpdate() {
    // At zero the first test stops the decrement, so an unmatched call does nothing.
    if (updating_ == 0 || --updating_ > 0) return;
    if (std::exchange(changedWhileUpdating_, false)) Changed(Property::Items);
}

void DrawListBox::ItemsChanged() {
    if (updating_ > 0) {
        changedWhileUpdating_ = true;
        return;
    }
    Changed(Property::Items);
}

void DrawListBox::SetObject(int index, std::shared_ptr<void> object) {
    if (index < 0 || index >= Count()) return;
    objects_[static_cast<std::size_t>(index)] = std::move(object);
}

void DrawListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    Changed(Property::ItemIndex);
}

void DrawListBox::SetItemHeight(int height) {
    if (height < 1 || height == itemHeight_) return;
    itemHeight_ = height;
    Changed(Property::Style);
}

void DrawListBox::SetColumnWidth(int width) {
    if (width < 1 || width == columnWidth_) return;
    columnWidth_ = width;
    Changed(Property::Style);
}

void DrawListBox::SetColumnsInView(int count) {
    // Zero is accepted, unlike for the height and width, because it turns column sharing off and
    // returns to columnWidth_.
    if (count < 0 || count == columnsInView_) return;
    columnsInView_ = count;
    Changed(Property::Style);
}

void DrawListBox::DrawItem(Canvas& canvas, int index, Box box, ItemDrawState state) {
    if (index < 0 || index >= Count()) return;
    // A handler takes over the whole item, including its background, selection colours and focus
    // rectangle.
    if (OnDrawItem) {
        OnDrawItem(canvas, index, box, state);
        return;
    }
    canvas.SetBrush(state.selected ? colors::Highlight : GetColor());
    canvas.FillRect(box);
    // A copy, so the highlight colour doesn't alter the control's own font.
    Font font = GetFont();
    font.color = state.selected ? colors::HighlightText : font.color;
    canvas.SetFont(font);
    canvas.SetBrush(GetColor(), BrushStyle::Clear);
    canvas.TextRect(box, Point{box.left + 2, box.top}, items_[static_cast<std::size_t>(index)]);
    if (state.focused) canvas.DrawFocusRect(box);
}

void DrawListBox::SelectLine(int index) {
    // A bad index is ignored here; SetItemIndex would clear the selection and a click would
    // follow.
    if (index < 0 || index >= Count()) return;
    SetItemIndex(index);
    Click();
}

}  // namespace ui

#include "icon_list_box.h"

#include <memory>

namespace launcher {

namespace {

// A cell's name to a screen reader: "Значок 3 из shell32.dll".
constexpr const char* kCellName = "Значок ";
constexpr const char* kCellFile = " из ";

}  // namespace

TIconListBox::TIconListBox(ui::Control* parent, std::string name, platform::Icons& icons, platform::Files& files,
                           platform::Screen& screen)
    : DrawListBox(parent, std::move(name)), icons_(icons), files_(files), screen_(screen) {
    OnDrawItem = [this](ui::Canvas& canvas, int index, ui::Box box, ui::ItemDrawState state) {
        Draw(canvas, index, box, state);
    };
    ApplyGeometry();
    UpdateEnabled();
}

void TIconListBox::SetFileName(const std::string& name) {
    if (name == fileName_) return;
    fileName_ = name;
    LoadIcons();
}

void TIconListBox::SetAutoDisable(bool on) {
    if (on == autoDisable_) return;
    autoDisable_ = on;
    UpdateEnabled();
}

void TIconListBox::SetEnableCaching(bool on) {
    if (on == enableCaching_) return;
    enableCaching_ = on;
    if (!on) LoadIcons();
}

void TIconListBox::SetXIcons(int count) {
    if (count < 1 || count == xIcons_) return;
    xIcons_ = count;
    ApplyGeometry();
}

void TIconListBox::SetYIcons(int count) {
    if (count < 1 || count == yIcons_) return;
    yIcons_ = count;
    ApplyGeometry();
}

std::string TIconListBox::AccessibleItemName(int index) const {
    if (index < 0 || index >= Count()) return {};
    const std::size_t slash = fileName_.find_last_of("\\/:");
    const std::string file = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
    return kCellName + Items()[static_cast<std::size_t>(index)] + kCellFile + file;
}

void TIconListBox::ApplyGeometry() {
    using platform::ScreenMetric;
    const int itemHeight = screen_.Metric(ScreenMetric::IconHeight) + 6;
    cellWidth_ = screen_.Metric(ScreenMetric::IconWidth) + 6;
    SetItemHeight(itemHeight);
    SetColumnWidth(cellWidth_);
    // The control is wider than its cells (room for a scroll bar and edges): the columns share
    // the whole client width, so that XIcons cells show and no part of the next one.
    SetColumnsInView(xIcons_);
    ui::Rect bounds = Bounds();
    bounds.height = itemHeight * yIcons_ + screen_.Metric(ScreenMetric::HScrollHeight) + 1;
    bounds.width = screen_.Metric(ScreenMetric::VScrollWidth) + cellWidth_ * xIcons_ + 10;
    SetBounds(bounds);
}

void TIconListBox::UpdateEnabled() { SetEnabled(!autoDisable_ || files_.FileExists(fileName_)); }

void TIconListBox::Clear() {
    DrawListBox::Clear();  // the items' icons go with them
    numberOfIcons_ = -1;
}

// The whole name goes to the wide call, however long: cut to 255 characters it could name
// another file. A name the system cannot open lists no icons.
ui::Icon TIconListBox::Extract(int index) {
    platform::ExtractedIcon extracted = icons_.Extract(fileName_, static_cast<std::uint32_t>(index));
    if (extracted.result != platform::ExtractResult::Icon) return {};
    return std::move(extracted.icon);
}

void TIconListBox::LoadIcons() {
    // The native list takes the new file in one go, not once per icon.
    BeginUpdate();
    struct UpdateEnd {
        TIconListBox& list;
        ~UpdateEnd() { list.EndUpdate(); }
    } updateEnd{*this};
    Clear();
    UpdateEnabled();
    if (!files_.FileExists(fileName_)) return;

    std::uintptr_t previousCursor = 0;
    if (!enableCaching_) previousCursor = screen_.ShowHourglass();
    struct CursorBack {
        TIconListBox& list;
        bool active;
        std::uintptr_t previous;
        ~CursorBack() {
            if (active) list.screen_.RestoreCursor(previous);
        }
    } cursorBack{*this, !enableCaching_, previousCursor};

    const std::uint32_t count = icons_.Count(fileName_);
    numberOfIcons_ = static_cast<int>(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        std::shared_ptr<void> icon;
        if (!enableCaching_) icon = std::make_shared<ui::Icon>(Extract(index));
        Add(std::to_string(i), std::move(icon));
    }
    SetItemIndex(count > 0 ? 0 : -1);
}

const ui::Icon* TIconListBox::IconOf(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    if (enableCaching_ && !Object(index)) {
        ui::Icon icon = Extract(index);
        // A failed extraction stays unattached, so the next drawing asks again.
        if (icon) SetObject(index, std::make_shared<ui::Icon>(std::move(icon)));
    }
    return ObjectAs<ui::Icon>(index);
}

void TIconListBox::Draw(ui::Canvas& canvas, int index, ui::Box box, ui::ItemDrawState state) {
    canvas.SetBrush(state.selected ? ui::colors::Highlight : GetColor());
    canvas.FillRect(box);
    try {
        if (const ui::Icon* icon = IconOf(index); icon && *icon) canvas.DrawIcon(box, *icon);
    } catch (...) {
        // A cell that cannot be drawn stays filled with the background.
        canvas.SetBrush(GetColor());
        canvas.FillRect(box);
    }
    if (state.focused) canvas.DrawFocusRect(box);
}

}  // namespace launcher

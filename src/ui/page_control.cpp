/*
 * Keeps the sheets in tab order with at most one of them active, and swaps their visibility when
 * the active one changes. A sheet enters the list in its constructor and leaves it in its
 * destructor, so the list holds plain pointers and owns nothing. Choices by the program and by the
 * user both end in Activate; only the user's path then runs OnChange.
 */
#include "page_control.h"

#include <algorithm>

namespace ui {

void PageControl::SetActivePage(TabSheet* page) {
    // Null passes and leaves no sheet shown; a sheet of another page control is ignored.
    if (page && &page->Pages() != this) return;
    Activate(page);
}

int PageControl::ActivePageIndex() const {
    const auto found = std::find(pages_.begin(), pages_.end(), active_);
    return found == pages_.end() ? -1 : static_cast<int>(found - pages_.begin());
}

void PageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount()) return;
    Activate(pages_[static_cast<std::size_t>(index)]);
}

Rect PageControl::PageArea() const {
    const Rect& b = Bounds();
    return Rect{margins_.left, margins_.top, std::max(0, b.width - margins_.left - margins_.right),
                std::max(0, b.height - margins_.top - margins_.bottom)};
}

void PageControl::SetMargins(const PageMargins& margins) {
    if (margins == margins_) return;
    margins_ = margins;
    LayOutPages();
}

void PageControl::SelectTabByUser(int index) {
    if (index < 0 || index >= PageCount() || index == ActivePageIndex()) return;
    Activate(pages_[static_cast<std::size_t>(index)]);
    if (OnChange) Dispatch(OnChange);
}

void PageControl::BoundsChanged() { LayOutPages(); }

void PageControl::AddPage(TabSheet* page) {
    pages_.push_back(page);
    page->SetBounds(PageArea());
    // Tested before active_ is set below: the first sheet, or one added after
    // SetActivePage(nullptr), is shown and becomes active.
    page->SetVisible(active_ == nullptr);
    if (!active_) active_ = page;
    Changed(Property::Items);
}

void PageControl::RemovePage(TabSheet* page) {
    std::erase(pages_, page);
    if (active_ == page) {
        // Cleared first, so that Activate does not try to hide the sheet being destroyed; the
        // first remaining sheet takes over.
        active_ = nullptr;
        Activate(pages_.empty() ? nullptr : pages_.front());
    }
    Changed(Property::Items);
}

// The newly shown sheet appears before the old one goes, so the form never flashes empty.
void PageControl::Activate(TabSheet* page) {
    if (page == active_) return;
    TabSheet* old = active_;
    active_ = page;
    if (page) page->SetVisible(true);
    if (old) old->SetVisible(false);
    Changed(Property::Position);
}

void PageControl::LayOutPages() {
    for (TabSheet* page : pages_) page->SetBounds(PageArea());
}

TabSheet::TabSheet(PageControl* pages, std::string name) : Captioned(pages, std::move(name)), pages_(*pages) {
    pages_.AddPage(this);
}

TabSheet::~TabSheet() { pages_.RemovePage(this); }

int TabSheet::PageIndex() const {
    const auto& pages = pages_.Pages();
    const auto found = std::find(pages.begin(), pages.end(), this);
    return found == pages.end() ? -1 : static_cast<int>(found - pages.begin());
}

}  // namespace ui

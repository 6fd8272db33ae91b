#pragma once
// Pages behind tabs. A TabSheet is a child of its PageControl and the controls of a page are
// children of its sheet; only the active sheet is visible. A sheet covers the page area, the
// part of the page control below its tabs, and follows it when the page control moves.
#include <vector>

#include "control.h"

namespace ui {

class TabSheet;

// Margins of the page area inside the page control, designed at 96 DPI.
struct PageMargins {
    int left = 4;
    int top = 24;
    int right = 4;
    int bottom = 4;
    bool operator==(const PageMargins&) const = default;
};

class PageControl : public Control {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Control::Control;

    // The sheets in tab order.
    const std::vector<TabSheet*>& Pages() const { return pages_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The shown sheet; the first sheet made is active until another is chosen. Setting it from
    // the program raises no event.
    TabSheet* ActivePage() const { return active_; }
    void SetActivePage(TabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    bool CanFocus() const override { return true; }

    // Where the sheets lie, relative to the page control.
    Rect PageArea() const;
    const PageMargins& Margins() const { return margins_; }
    // The native tab control reports its real margins (they depend on the tab font).
    void SetMargins(const PageMargins& margins);

    // After the user chose another tab.
    NotifyEvent OnChange;

    // The user picks the tab at index: it becomes active and OnChange runs when it was not.
    void SelectTabByUser(int index);

protected:
    void BoundsChanged() override;

private:
    friend class TabSheet;
    void AddPage(TabSheet* page);
    void RemovePage(TabSheet* page);
    void Activate(TabSheet* page);
    void LayOutPages();

    std::vector<TabSheet*> pages_;
    TabSheet* active_ = nullptr;
    PageMargins margins_;
};

class TabSheet : public Captioned {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    TabSheet(PageControl* pages, std::string name);
    ~TabSheet() override;

    PageControl& Pages() const { return pages_; }
    int PageIndex() const;

private:
    PageControl& pages_;
};

}  // namespace ui

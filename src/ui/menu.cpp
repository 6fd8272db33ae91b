/*
 * Keeps a tree of menu items and carries traffic both ways. A setter or Add changes the tree and
 * then calls the owning menu's ItemChanged, which the main menu turns into a peer update. In the
 * other direction, FindCommand turns a command number into its item, and Click runs that item's
 * handler through the application.
 */
#include "menu.h"

#include <atomic>

#include "application.h"
#include "control.h"

namespace ui {

namespace {
// Command numbers are unique in the process, so one window can host several menus.
unsigned NextCommand() {
    // Counting starts at 100, and the atomic increment keeps numbers distinct across threads; a
    // menu's hidden root uses one up too.
    static std::atomic<unsigned> next{100};
    return next++;
}
}  // namespace

MenuItem::MenuItem(Menu& menu, MenuItem* parent, std::string name, std::string caption)
    : menu_(menu), parent_(parent), name_(std::move(name)), caption_(std::move(caption)), command_(NextCommand()) {}

void MenuItem::Changed() { menu_.ItemChanged(); }

void MenuItem::SetCaption(const std::string& caption) {
    if (caption_ == caption) return;
    caption_ = caption;
    Changed();
}

void MenuItem::SetChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Changed();
}

void MenuItem::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed();
}

void MenuItem::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Changed();
}

void MenuItem::SetDefault(bool on) {
    if (default_ == on) return;
    default_ = on;
    Changed();
}

void MenuItem::SetRadioItem(bool on) {
    if (radioItem_ == on) return;
    radioItem_ = on;
    Changed();
}

// The returned reference survives later additions, because the vector holds pointers and not the
// items themselves.
MenuItem& MenuItem::Add(std::string name, std::string caption, std::function<void()> onClick) {
    auto item = std::make_unique<MenuItem>(menu_, this, std::move(name), std::move(caption));
    item->OnClick = std::move(onClick);
    items_.push_back(std::move(item));
    Changed();
    return *items_.back();
}

// Searches below this item, depth first and without testing the item itself; of duplicate names
// the first one met wins.
MenuItem* MenuItem::Find(const std::string& name) {
    for (auto& item : items_) {
        if (item->name_ == name) return item.get();
        if (MenuItem* found = item->Find(name)) return found;
    }
    return nullptr;
}

MenuItem* MenuItem::FindCommand(unsigned command) {
    for (auto& item : items_) {
        if (item->command_ == command) return item.get();
        if (MenuItem* found = item->FindCommand(command)) return found;
    }
    return nullptr;
}

void MenuItem::Click() {
    if (!enabled_ || !OnClick) return;
    menu_.App().Dispatch(OnClick);
}

// name_ is declared before root_, so it is already filled when the root copies it.
Menu::Menu(Application& app, std::string name) : app_(app), name_(std::move(name)), root_(*this, nullptr, name_, "") {}

void MainMenu::ItemChanged() {
    if (form_ && form_->Peer()) form_->Peer()->Update(Property::Menu);
}

void PopupMenu::Popup(int screenX, int screenY) {
    App().GetDesktop().Popup(*this, screenX, screenY);
}

}  // namespace ui

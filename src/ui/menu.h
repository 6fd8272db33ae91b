#pragma once
// Main and pop-up menus. An item with the caption "-" is a separator.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class Application;
class Control;
class Menu;

class MenuItem {
public:
    MenuItem(Menu& menu, MenuItem* parent, std::string name, std::string caption);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool IsSeparator() const { return caption_ == "-"; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Drawn in bold as the menu's default item.
    bool IsDefault() const { return default_; }
    void SetDefault(bool on);
    // Radio items of one group show a bullet instead of a check mark.
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool on);
    // The number the native menu reports when this item is chosen.
    unsigned Command() const { return command_; }

    MenuItem* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<MenuItem>>& Items() const { return items_; }
    MenuItem& Add(std::string name, std::string caption, std::function<void()> onClick = {});
    MenuItem* Find(const std::string& name);
    MenuItem* FindCommand(unsigned command);

    std::function<void()> OnClick;
    // The user chooses the item; errors of the handler go to the application's error box.
    void Click();

private:
    void Changed();

    Menu& menu_;
    MenuItem* parent_;
    std::string name_;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool default_ = false;
    bool radioItem_ = false;
    unsigned command_;
    std::vector<std::unique_ptr<MenuItem>> items_;
};

class Menu {
public:
    Menu(Application& app, std::string name);
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    virtual ~Menu() = default;

    Application& App() { return app_; }
    const std::string& Name() const { return name_; }
    // The top-level items hang below an invisible root.
    MenuItem& Items() { return root_; }
    const MenuItem& Items() const { return root_; }
    MenuItem& Add(std::string name, std::string caption, std::function<void()> onClick = {}) {
        return root_.Add(std::move(name), std::move(caption), std::move(onClick));
    }
    MenuItem* Find(const std::string& name) { return root_.Find(name); }
    MenuItem* FindCommand(unsigned command) { return root_.FindCommand(command); }

protected:
    friend class MenuItem;
    virtual void ItemChanged() {}

private:
    Application& app_;
    std::string name_;
    MenuItem root_;
};

// The menu bar of a form; a change of any item rebuilds the native bar.
class MainMenu : public Menu {
public:
    using Menu::Menu;
    void AttachTo(Control* form) { form_ = form; }

protected:
    void ItemChanged() override;

private:
    Control* form_ = nullptr;
};

// A context menu, shown at a screen position; its native form is built each time it opens.
class PopupMenu : public Menu {
public:
    using Menu::Menu;
    void Popup(int screenX, int screenY);
};

}  // namespace ui

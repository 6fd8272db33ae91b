#pragma once
// The base of every control: the state a user sees, the events it raises and, when the
// application has a peer factory, the native peer that mirrors it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "peer_factory.h"
#include "types.h"

namespace ui {

class Application;
class Form;
class PopupMenu;
class Canvas;

using NotifyEvent = std::function<void()>;
// Key handlers may set the key to 0 to stop it from going further.
using KeyEvent = std::function<void(std::uint16_t& key, ShiftState shift)>;

class Control {
public:
    Control(Control* parent, std::string name);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    const std::string& Name() const { return name_; }
    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }
    // The form at the root of the tree, when the root is one.
    Form* OwningForm();
    // The application, handed down from the parent at construction.
    Application& App() { return *app_; }
    // A control made without a parent (drawn on its own) belongs to no application.
    bool HasApp() const { return app_ != nullptr; }

    const Rect& Bounds() const { return bounds_; }
    void SetBounds(Rect bounds);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& text);
    const Font& GetFont() const { return font_; }
    void SetFont(const Font& font);
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);
    Cursor GetCursor() const { return cursor_; }
    void SetCursor(Cursor cursor) { cursor_ = cursor; }
    PopupMenu* GetPopupMenu() const { return popupMenu_; }
    void SetPopupMenu(PopupMenu* menu) { popupMenu_ = menu; }
    // Whether a user can put the focus on it (the backend creates a tab stop).
    virtual bool CanFocus() const { return false; }
    // What a screen reader says of the control: its text, or its hint when it shows none, or
    // the label that names it.
    virtual std::string AccessibleName() const {
        if (!text_.empty()) return text_;
        return hint_.empty() && labelledBy_ ? labelledBy_->Text() : hint_;
    }
    // The label that names the control to a screen reader (a field's caption above it), or none.
    const Control* LabelledBy() const { return labelledBy_; }
    void SetLabelledBy(const Control* label) { labelledBy_ = label; }
    virtual AccessibleRole GetAccessibleRole() const { return AccessibleRole::Default; }
    // Whether a screen reader hears the control as checked (a cell that shows the choice).
    virtual bool AccessibleChecked() const { return false; }
    // The items a screen reader lists as the control's children (the cells of a self-drawn
    // list): how many, each one's name, and which is selected (-1 for none). None by default.
    virtual int AccessibleItemCount() const { return 0; }
    virtual std::string AccessibleItemName(int) const { return {}; }
    virtual int AccessibleSelectedItem() const { return -1; }
    // Controls that draw themselves: the backend gives them a canvas of their client area
    // whenever the system asks for a repaint; Invalidate asks for one.
    virtual bool CustomPaint() const { return false; }
    virtual void Paint(Canvas&) {}
    void Invalidate() { Changed(Property::Paint); }

    NotifyEvent OnClick;
    NotifyEvent OnDblClick;
    KeyEvent OnKeyDown;

    // What a user does. Both the native peers and the tests call these; errors raised by the
    // handlers end up in the application's error box.
    virtual void Click();
    void DblClick();
    // A key pressed while this control has the focus; the form sees it first when it has
    // key preview on. True when a handler consumed the key (set it to 0).
    bool KeyDown(std::uint16_t key, ShiftState shift = {});

    // Native peers (with a peer factory only). Each kind asks the factory for its own peer.
    virtual std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) = 0;
    ControlPeer* Peer() const { return peer_.get(); }
    void CreatePeers(PeerFactory& peers);
    // This control's peer only, not its children's.
    void CreateOwnPeer(PeerFactory& peers);
    void DestroyPeers();

protected:
    // A window without a parent (a form) brings the application for its tree.
    Control(Application& app, std::string name);
    // The root of a tree sees a key before the control that has the focus (a form's key preview).
    virtual void PreviewKeyDown(std::uint16_t& /*key*/, ShiftState /*shift*/) {}
    void Changed(Property what) {
        if (peer_) peer_->Update(what);
    }
    // Runs a user-triggered handler with the application's error boundary.
    void Dispatch(const std::function<void()>& action);
    // After SetText changed the text (edits raise their change event here).
    virtual void TextChanged() {}
    // After SetBounds moved or sized the control (containers lay their children out here).
    virtual void BoundsChanged() {}
    virtual void DoKeyDown(std::uint16_t& key, ShiftState shift);

private:
    Control* parent_;
    Application* app_;
    std::string name_;
    std::vector<Control*> children_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string text_;
    Font font_;
    Color color_ = colors::BtnFace;
    std::string hint_;
    const Control* labelledBy_ = nullptr;
    bool showHint_ = false;
    Cursor cursor_ = Cursor::Default;
    PopupMenu* popupMenu_ = nullptr;
    std::unique_ptr<ControlPeer> peer_;
};

// A control whose text is its caption: labels, buttons, boxes, sheets and forms.
class Captioned : public Control {
public:
    using Control::Control;
    const std::string& Caption() const { return Text(); }
    void SetCaption(const std::string& caption) { SetText(caption); }
};

}  // namespace ui

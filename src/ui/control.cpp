/*
 * Holds the state shared by all controls and links them into a tree through raw child pointers.
 * Setters store a value that differs and then call Changed, which reaches the native peer if there
 * is one. User actions run their handlers through Dispatch, so errors meet the application's
 * boundary when there is an application. Peers are created and destroyed by walking the tree.
 */
#include "control.h"

#include <algorithm>

#include "application.h"

namespace ui {

Control::Control(Control* parent, std::string name)
    : parent_(parent), app_(parent ? parent->app_ : nullptr), name_(std::move(name)) {
    if (parent_) parent_->children_.push_back(this);
}

Control::Control(Application& app, std::string name) : parent_(nullptr), app_(&app), name_(std::move(name)) {}

Control::~Control() {
    // The peer goes first, while the control's state still exists. The parent must still be alive,
    // since its child list is edited next.
    peer_.reset();
    if (parent_) std::erase(parent_->children_, this);
}

void Control::SetBounds(Rect bounds) {
    if (bounds_ == bounds) return;
    bounds_ = bounds;
    // Runs before the peer hears of the change, so an override can lay out children first.
    BoundsChanged();
    Changed(Property::Bounds);
}

void Control::SetVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Changed(Property::Visible);
}

void Control::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Changed(Property::Enabled);
}

void Control::SetText(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    Changed(Property::Text);
    TextChanged();
}

void Control::SetFont(const Font& font) {
    if (font_ == font) return;
    font_ = font;
    Changed(Property::Font);
}

void Control::SetColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    Changed(Property::Color);
}

void Control::SetHint(const std::string& hint) {
    if (hint_ == hint) return;
    hint_ = hint;
    Changed(Property::Hint);
}

void Control::SetShowHint(bool show) {
    if (showHint_ == show) return;
    showHint_ = show;
    Changed(Property::Hint);
}

// Without an application there is no error box to show an error in: the handler runs plainly
// and what it raises goes to whoever pressed.
void Control::Dispatch(const std::function<void()>& action) {
    if (app_) {
        app_->Dispatch(action);
    } else {
        action();
    }
}

void Control::Click() {
    if (OnClick) Dispatch(OnClick);
}

void Control::DblClick() {
    if (OnDblClick) Dispatch(OnDblClick);
}

bool Control::KeyDown(std::uint16_t key, ShiftState shift) {
    Dispatch([&] {
        Control* root = this;
        while (root->parent_) root = root->parent_;
        // The root may zero the local key, which the lambda captures by reference; DoKeyDown is
        // then skipped and KeyDown returns true. A root that has the focus itself gets no preview.
        if (root != this) root->PreviewKeyDown(key, shift);
        if (key != 0) DoKeyDown(key, shift);
    });
    return key == 0;
}

void Control::DoKeyDown(std::uint16_t& key, ShiftState shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
}

void Control::CreateOwnPeer(PeerFactory& peers) {
    if (!peer_) peer_ = CreatePeer(peers);
}

void Control::CreatePeers(PeerFactory& peers) {
    // An existing peer is kept, so a repeated call fills in only the missing ones.
    if (!peer_) peer_ = CreatePeer(peers);
    for (Control* child : children_) child->CreatePeers(peers);
}

void Control::DestroyPeers() {
    // Children lose their peers before their parent, the reverse of the order in CreatePeers.
    for (Control* child : children_) child->DestroyPeers();
    peer_.reset();
}

}  // namespace ui

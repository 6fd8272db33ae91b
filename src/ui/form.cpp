#include "form.h"

#include "application.h"
#include "base/exception.h"
#include "menu.h"

namespace ui {

Form::Form(Application& app, std::string name, Form* owner)
    : Captioned(app, std::move(name)), app_(app), owner_(owner) {
    SetVisible(false);
}

// Defined beside the form, so the base of every control need not know it.
Form* Control::OwningForm() {
    Control* control = this;
    while (control->Parent()) control = control->Parent();
    // Null when the topmost parent is not a form.
    return dynamic_cast<Form*>(control);
}

void Form::PreviewKeyDown(std::uint16_t& key, ShiftState shift) {
    if (keyPreview_) DoKeyDown(key, shift);
}

Form::~Form() {
    // The application must not be left pointing at a form that is gone.
    if (app_.MainForm() == this) app_.SetMainForm(nullptr);
    DestroyPeers();
}

void Form::SetBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    Changed(Property::Style);
}

void Form::SetBorderIcons(BorderIcons icons) {
    borderIcons_ = icons;
    Changed(Property::Style);
}

void Form::SetStayOnTop(bool on) {
    stayOnTop_ = on;
    Changed(Property::Style);
}

void Form::SetMenu(MainMenu* menu) {
    menu_ = menu;
    if (menu_) menu_->AttachTo(this);
    Changed(Property::Menu);
}

void Form::SetActiveControl(Control* control) {
    activeControl_ = control;
    Changed(Property::Focus);
}

void Form::SetIcon(Icon icon) {
    icon_ = std::move(icon);
    Changed(Property::Icon);
}

// Marked before it runs: a creation event that raised has still run, and is not run again.
void Form::Create() {
    if (created_) return;
    created_ = true;
    app_.Dispatch([this] { FormCreate(); });
}

void Form::Show() {
    Create();
    if (PeerFactory* peers = app_.Peers()) CreatePeers(*peers);
    const bool wasVisible = Visible();
    SetVisible(true);
    if (!wasVisible && OnShow) app_.Dispatch(OnShow);
}

// The controls' windows follow when the form is first shown: a hidden window that only has to
// receive messages costs the start no controls (nor the libraries some of them load).
void Form::CreateWindowHandle() {
    Create();
    if (PeerFactory* peers = app_.Peers()) CreateOwnPeer(*peers);
}

void Form::Hide() {
    if (!Visible()) return;
    SetVisible(false);
    if (OnHide) app_.Dispatch(OnHide);
}

// The close events run inside the error boundary like the others; a handler that raised
// closes nothing.
void Form::Close() {
    bool canClose = true;
    if (OnCloseQuery && !app_.Dispatch([&] { OnCloseQuery(canClose); })) return;
    if (!canClose) return;
    const auto ask = [this](CloseAction& action) {
        if (OnClose && !app_.Dispatch([&] { OnClose(action); })) action = CloseAction::None;
    };
    if (modal_) {
        // Closing a modal window ends its loop; the window is hidden when the loop returns.
        if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
        CloseAction action = CloseAction::Hide;
        ask(action);
        if (action == CloseAction::None) modalResult_ = ModalResult::None;
        return;
    }
    CloseAction action = app_.MainForm() == this ? CloseAction::Free : CloseAction::Hide;
    ask(action);
    if (action == CloseAction::None) return;
    if (app_.MainForm() == this) {
        app_.Terminate();
        return;
    }
    Hide();
}

ModalResult Form::ShowModal() {
    if (Visible() || modal_) throw base::EInvalidOperation(base::kCannotShowModal);
    Create();
    modal_ = true;
    modalResult_ = ModalResult::None;
    struct ModalEnd {
        Form& form;
        ~ModalEnd() {
            form.modal_ = false;
            form.Hide();
        }
    } end{*this};
    Show();
    app_.RunModal(*this);
    if (modalResult_ == ModalResult::None) modalResult_ = ModalResult::Cancel;
    return modalResult_;
}

void Form::SetModalResult(ModalResult result) { modalResult_ = result; }

void Form::PostMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    app_.PostMessage(*this, message, wParam, lParam);
}

bool Form::HandleMessage(unsigned, std::uintptr_t, std::intptr_t) { return false; }

void Form::EndSession() {
    app_.Dispatch([this] {
        if (OnEndSession) OnEndSession();
    });
}

void Form::DeliverMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    app_.Dispatch([&] { HandleMessage(message, wParam, lParam); });
}

void Form::ClockMoved() {
    if (OnClockMoved) app_.Dispatch(OnClockMoved);
}

}  // namespace ui

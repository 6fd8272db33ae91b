#pragma once
// A top-level window. Its bounds give the position of the window and the size of its
// client area; the controls it declares as members are its children.
#include <cstdint>

#include "control.h"
#include "icon.h"

namespace ui {

class MainMenu;

enum class BorderStyle { Sizeable, Single, Dialog, ToolWindow, None };
struct BorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};
enum class FormPosition { Designed, ScreenCenter };
enum class CloseAction { None, Hide, Free };

class Form : public Control {
public:
    Form(Application& app, std::string name, Form* owner = nullptr);
    ~Form() override;

    Application& App() { return app_; }
    Form* Owner() const { return owner_; }

    const std::string& Caption() const { return Text(); }
    void SetCaption(const std::string& caption) { SetText(caption); }
    BorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(BorderStyle style);
    const BorderIcons& GetBorderIcons() const { return borderIcons_; }
    void SetBorderIcons(BorderIcons icons);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }
    bool StayOnTop() const { return stayOnTop_; }
    void SetStayOnTop(bool on);
    FormPosition Position() const { return position_; }
    void SetPosition(FormPosition position) { position_ = position; }
    MainMenu* Menu() const { return menu_; }
    void SetMenu(MainMenu* menu);
    // The window's icon; forms without one of their own show the program icon.
    const Icon& GetIcon() const { return icon_; }
    void SetIcon(Icon icon);

    void Show();
    // Creates the native window without showing it (a hidden window that must receive messages).
    void CreateWindowHandle();
    void Hide();
    // Asks OnCloseQuery, then OnClose decides: hide (the default), free or nothing. Closing
    // the main form ends the program; closing a modal form ends its modal loop.
    void Close();
    // Raises EInvalidOperation "Cannot make a visible window modal" when already visible.
    ModalResult ShowModal();
    bool Modal() const { return modal_; }
    ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ModalResult result);

    // Window messages of the program's own (WM_USER range and above) addressed to this form.
    void PostMessage(unsigned message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Called for such a message when it arrives; true when handled.
    virtual bool HandleMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    // Delivers a message through the error boundary (the backend and the tests call this).
    void DeliverMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(CloseAction& action)> OnClose;
    NotifyEvent OnShow;
    NotifyEvent OnHide;

private:
    Application& app_;
    Form* owner_;
    BorderStyle borderStyle_ = BorderStyle::Sizeable;
    BorderIcons borderIcons_;
    bool keyPreview_ = false;
    bool stayOnTop_ = false;
    FormPosition position_ = FormPosition::Designed;
    MainMenu* menu_ = nullptr;
    Icon icon_;
    bool modal_ = false;
    ModalResult modalResult_ = ModalResult::None;
};

}  // namespace ui

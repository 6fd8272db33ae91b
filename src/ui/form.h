#pragma once
// A top-level window. Its bounds give the position of the window and the size of its
// client area; the controls it declares as members are its children.
#include <cstdint>
#include <utility>
#include <vector>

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

class Form : public Captioned {
public:
    Form(Application& app, std::string name, Form* owner = nullptr);
    ~Form() override;

    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    Application& App() { return app_; }
    Form* Owner() const { return owner_; }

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

    // Runs the creation event (FormCreate) once, inside the error boundary: an error is shown and
    // the form stands all the same. The form's maker calls it once the form is constructed;
    // showing the form or making its window calls it first when nobody has.
    void Create();
    bool Created() const { return created_; }

    void Show();
    // Creates the form's own native window without showing it (a hidden window that must receive
    // messages); its controls get theirs when it is first shown.
    void CreateWindowHandle();
    void Hide();
    // Paints at once what waits to be painted, rather than when the message queue is empty.
    void PaintNow() { Changed(Property::PaintNow); }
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
    // The computer resumed from sleep or the system clock was changed (the backend calls this).
    void ClockMoved();

    // The smallest size the user can drag the window to (its outer size, designed at 96 DPI);
    // 0 leaves the system's.
    std::pair<int, int> MinTrackSize() const { return minTrackSize_; }
    void SetMinTrackSize(int width, int height) { minTrackSize_ = {width, height}; }
    // The order in which Tab moves the focus; controls not listed follow in creation order.
    const std::vector<Control*>& TabOrder() const { return tabOrder_; }
    void SetTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }
    // The control that has (or gets, when the form is shown) the focus; null for the first
    // that can take it.
    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control);
    // The native peer reports a focus change the user made.
    void FocusChangedByUser(Control* control) { activeControl_ = control; }

    // The Windows session ends (sign-out, shutdown): the program may be ended at any moment after
    // this returns, so nothing is asked here. The backend and the tests call EndSession.
    void EndSession();
    NotifyEvent OnEndSession;

    std::function<void(bool& canClose)> OnCloseQuery;
    std::function<void(CloseAction& action)> OnClose;
    NotifyEvent OnShow;
    NotifyEvent OnHide;
    NotifyEvent OnClockMoved;

protected:
    // The creation event: what the form reads and fills once all its members stand. Constructors
    // only declare the controls, their bounds and their wiring.
    virtual void FormCreate() {}
    void PreviewKeyDown(std::uint16_t& key, ShiftState shift) override;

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
    std::pair<int, int> minTrackSize_{0, 0};
    std::vector<Control*> tabOrder_;
    Control* activeControl_ = nullptr;
    bool created_ = false;
    bool modal_ = false;
    ModalResult modalResult_ = ModalResult::None;
};

}  // namespace ui

#pragma once
// What the kit asks of a windowing backend. Without a backend (unit tests) controls live
// without peers and the application object plays the scripted part of the desktop.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "file_dialog.h"
#include "icon.h"

namespace ui {

class Control;
class PopupMenu;
class Timer;
class TrayIcon;

// Every kind of control with a native peer of its own, listed once: the backend's factory
// methods below and the Win32 peers' factories are declared from this list, and each peer file
// defines its kind's. A kind asks the backend for its peer through its own overload
// (Control::CreatePeer), so a kind the backend cannot show does not compile. Kinds derived
// from these (a clock label is a label) use their base's peer.
#define DALVOREN_PEER_KINDS(KIND) \
    KIND(Form) \
    KIND(Label) \
    KIND(GroupBox) \
    KIND(ListBox) \
    KIND(Image) \
    KIND(Button) \
    KIND(CustomControl) \
    KIND(Edit) \
    KIND(MaskEdit) \
    KIND(CheckBox) \
    KIND(RadioButton) \
    KIND(ComboBox) \
    KIND(TrackBar) \
    KIND(PageControl) \
    KIND(TabSheet) \
    KIND(Bevel) \
    KIND(ListView) \
    KIND(DrawListBox) \
    KIND(SpeedButton)

#define DALVOREN_DECLARE_KIND(Kind) class Kind;
DALVOREN_PEER_KINDS(DALVOREN_DECLARE_KIND)
#undef DALVOREN_DECLARE_KIND

// Which part of a control's state changed, so a peer refreshes only that.
enum class Property {
    Bounds, Visible, Enabled, Text, Font, Color, Items, ItemIndex, Picture, Hint, Menu, Icon, Style, Paint,
    Focus,     // a form's active control
    Checked,   // check boxes and radio buttons
    Position,  // a slider's position or range, a page control's page
    Columns,   // a list view's columns
};

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void Update(Property what) = 0;
    // The native window (HWND under Win32).
    virtual void* NativeHandle() const = 0;
};

class TimerPeer {
public:
    virtual ~TimerPeer() = default;
    virtual void Changed() = 0;  // interval or enabled
};

class TrayPeer {
public:
    virtual ~TrayPeer() = default;
    virtual void Changed() = 0;  // active, icon or hint
};

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgIcon { None, Stop, Question, Warning, Information };

// The answers use the system's numbers (IDOK = 1 … IDNO = 7), so they pass through unchanged.
enum class ModalResult : int { None = 0, Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    int defaultButton = 0;      // 0-based position among the buttons
    bool escapeAnswersNo = false;  // a Yes/No box that Esc answers with No
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual void SetTitle(const std::string& title) = 0;
#define DALVOREN_CREATE_PEER(Kind) virtual std::unique_ptr<ControlPeer> CreatePeer(Kind& control) = 0;
    DALVOREN_PEER_KINDS(DALVOREN_CREATE_PEER)
#undef DALVOREN_CREATE_PEER
    virtual std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) = 0;
    virtual std::unique_ptr<TrayPeer> CreateTrayPeer(TrayIcon& tray) = 0;

    virtual ModalResult ShowMessageBox(const MessageBoxRequest& request) = 0;
    // Runs a nested message loop until the form has a modal result or is hidden.
    virtual void RunModal(Form& form) = 0;
    // Runs the main message loop until the main form closes or a quit request arrives.
    virtual void Run(Form& mainForm) = 0;
    virtual void ProcessMessages() = 0;
    virtual void PostQuit() = 0;
    virtual void PostFormMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) = 0;

    virtual void Minimize() = 0;
    virtual void HideTaskbarEntry() = 0;
    virtual void BringToFront(Form& form) = 0;
    virtual void Popup(PopupMenu& menu, int screenX, int screenY) = 0;
    virtual Icon ProgramIcon() = 0;

    // The system's open-file dialog and folder browser, modal; the chosen path, or nothing
    // when cancelled.
    virtual std::optional<std::string> OpenFileDialog(const OpenFileRequest& request) = 0;
    virtual std::optional<std::string> BrowseForFolder(const FolderRequest& request) = 0;
};

}  // namespace ui

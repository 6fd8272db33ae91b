#pragma once
// The application object: title, message boxes, the error box, modal loops, timers and
// termination, on the desktop it is given (the Win32 one in the program, a scripted one in the
// unit tests), with the native peers of the factory it is given, if any.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "desktop.h"
#include "icon.h"
#include "peer_factory.h"

namespace ui {

class Form;

// The error box's text: a full stop is added when the text is not empty and its last
// character sorts above ".".
std::string ErrorBoxText(const std::string& message);

class Application {
public:
    explicit Application(Desktop& desktop, PeerFactory* peers = nullptr);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Desktop& GetDesktop() const { return desktop_; }
    // The maker of the controls' native peers; null where controls have none.
    PeerFactory* Peers() const { return peers_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form* form) { mainForm_ = form; }

    ModalResult MessageBox(const MessageBoxRequest& request);
    ModalResult MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons = MsgButtons::Ok,
                           MsgIcon icon = MsgIcon::None);
    // The platform's confirmation box: title "Confirm", question icon, Yes (default) and No;
    // Esc answers No.
    ModalResult Confirm(const std::string& text);
    // A plain message with the application title and an OK button.
    void ShowMessage(const std::string& text);
    // The application's error box: the title, the stop icon and OK.
    void ShowException(const std::string& message);
    // The open-file dialog and the folder browser: the chosen path, or nothing when cancelled.
    std::optional<std::string> OpenFileDialog(const OpenFileRequest& request);
    std::optional<std::string> BrowseForFolder(const FolderRequest& request);
    // The error boundary: runs a command, event or timer handler; what it raises is shown in the
    // error box and the program goes on. False when the handler raised: whatever asked for it
    // counts as handled and does nothing more of its own.
    bool Dispatch(const std::function<void()>& action);

    // Asks the message loop to end (a posted quit request).
    void Terminate();
    bool Terminated() const { return terminated_; }
    void Minimize();
    void HideTaskbarEntry();
    void BringToFront();
    // A window of the program other than the main one: to the top and the foreground.
    void BringToFront(Form& form);
    Icon ProgramIcon();

    void Run();
    void RunModal(Form& form);
    void ProcessMessages();
    void PostMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

private:
    Desktop& desktop_;
    PeerFactory* peers_;
    std::string title_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
};

}  // namespace ui

#include "application.h"

#include <exception>

namespace ui {

std::string ErrorBoxText(const std::string& message) {
    // Compared as unsigned, so the last byte of a non-ASCII UTF-8 character counts as above the
    // full stop. "Disk full" gains one and so does "Sure?", but "Done!" does not, as "!" sorts
    // below it.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

Application::Application(Desktop& desktop, PeerFactory* peers) : desktop_(desktop), peers_(peers) {}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    desktop_.SetTitle(title);
}

ModalResult Application::MessageBox(const MessageBoxRequest& request) { return desktop_.ShowMessageBox(request); }

ModalResult Application::MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
                                     MsgIcon icon) {
    return MessageBox(MessageBoxRequest{text, caption, buttons, icon, 0, false});
}

ModalResult Application::Confirm(const std::string& text) {
    return MessageBox(MessageBoxRequest{text, "Confirm", MsgButtons::YesNo, MsgIcon::Question, 0, true});
}

void Application::ShowMessage(const std::string& text) { MessageBox(text, title_, MsgButtons::Ok, MsgIcon::None); }

void Application::ShowException(const std::string& message) {
    MessageBox(ErrorBoxText(message), title_, MsgButtons::Ok, MsgIcon::Stop);
}

std::optional<std::string> Application::OpenFileDialog(const OpenFileRequest& request) {
    return desktop_.OpenFileDialog(request);
}

std::optional<std::string> Application::BrowseForFolder(const FolderRequest& request) {
    return desktop_.BrowseForFolder(request);
}

bool Application::Dispatch(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Unknown error");
    }
    return false;
}

void Application::Terminate() {
    // The flag is set at once, while the loop ends only when it meets the posted request, so code
    // after this call still runs.
    terminated_ = true;
    desktop_.PostQuit();
}

void Application::Minimize() { desktop_.Minimize(); }

void Application::HideTaskbarEntry() { desktop_.HideTaskbarEntry(); }

void Application::BringToFront() {
    if (mainForm_) desktop_.BringToFront(*mainForm_);
}

void Application::BringToFront(Form& form) { desktop_.BringToFront(form); }

Icon Application::ProgramIcon() { return desktop_.ProgramIcon(); }

void Application::Run() {
    if (mainForm_) {
        desktop_.Run(*mainForm_);
        return;
    }
    // With no main form there is nothing to wait on, so messages are processed once and Run
    // returns.
    desktop_.ProcessMessages();
}

void Application::RunModal(Form& form) { desktop_.RunModal(form); }

void Application::ProcessMessages() { desktop_.ProcessMessages(); }

void Application::PostMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    desktop_.PostFormMessage(form, message, wParam, lParam);
}

}  // namespace ui

#include "application.h"

#include <algorithm>

#include "form.h"
#include "timer.h"

namespace ui {

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > static_cast<unsigned char>('.'))
        return message + ".";
    return message;
}

Application::Application(Backend* backend) : backend_(backend) {}

void Application::SetTitle(const std::string& title) {
    title_ = title;
    if (backend_) backend_->SetTitle(title);
}

ModalResult Application::MessageBox(const MessageBoxRequest& request) {
    if (backend_) return backend_->ShowMessageBox(request);
    messageBoxLog_.push_back(request);
    if (messageBoxScript_) return messageBoxScript_(request);
    switch (request.buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return request.defaultButton == 0 ? ModalResult::Ok : ModalResult::Cancel;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return request.defaultButton == 0 ? ModalResult::Yes : ModalResult::No;
        case MsgButtons::RetryCancel: return request.defaultButton == 0 ? ModalResult::Retry : ModalResult::Cancel;
    }
    return ModalResult::Ok;
}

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
    if (backend_) return backend_->OpenFileDialog(request);
    openFileLog_.push_back(request);
    return openFileScript_ ? openFileScript_(request) : std::nullopt;
}

std::optional<std::string> Application::BrowseForFolder(const FolderRequest& request) {
    if (backend_) return backend_->BrowseForFolder(request);
    folderLog_.push_back(request);
    return folderScript_ ? folderScript_(request) : std::nullopt;
}

void Application::Dispatch(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException("Unknown error");
    }
}

void Application::Terminate() {
    terminated_ = true;
    if (backend_) backend_->PostQuit();
}

void Application::Minimize() {
    ++minimizeCount_;
    if (backend_) backend_->Minimize();
}

void Application::HideTaskbarEntry() {
    taskbarHidden_ = true;
    if (backend_) backend_->HideTaskbarEntry();
}

void Application::BringToFront() {
    broughtToFront_ = mainForm_;
    if (backend_ && mainForm_) backend_->BringToFront(*mainForm_);
}

Icon Application::ProgramIcon() { return backend_ ? backend_->ProgramIcon() : Icon{}; }

void Application::Run() {
    if (backend_ && mainForm_) {
        backend_->Run(*mainForm_);
        return;
    }
    ProcessMessages();
}

void Application::RunModal(Form& form) {
    if (backend_) {
        backend_->RunModal(form);
    } else if (modalScript_) {
        modalScript_(form);
    }
}

void Application::ProcessMessages() {
    if (backend_) {
        backend_->ProcessMessages();
        return;
    }
    while (!posted_.empty()) {
        PostedMessage posted = posted_.front();
        posted_.pop_front();
        posted.form->DeliverMessage(posted.message, posted.wParam, posted.lParam);
    }
}

void Application::PostMessage(Form& form, unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (backend_) {
        backend_->PostFormMessage(form, message, wParam, lParam);
        return;
    }
    posted_.push_back({&form, message, wParam, lParam});
}

void Application::AdvanceTime(std::uint64_t milliseconds) {
    const std::uint64_t until = now_ + milliseconds;
    for (;;) {
        auto due = std::min_element(timers_.begin(), timers_.end(),
                                    [](const ScriptedTimer& a, const ScriptedTimer& b) { return a.dueAt < b.dueAt; });
        if (due == timers_.end() || due->dueAt > until) break;
        Timer* timer = due->timer;
        now_ = std::max(now_, due->dueAt);
        due->dueAt = now_ + timer->Interval();
        timer->Tick();  // may change or remove timers, or let time pass itself
    }
    now_ = std::max(now_, until);
}

void Application::TimerChanged(Timer& timer) {
    TimerGone(timer);
    if (backend_ || !timer.Running()) return;
    timers_.push_back({&timer, now_ + timer.Interval()});
}

void Application::TimerGone(Timer& timer) {
    std::erase_if(timers_, [&](const ScriptedTimer& entry) { return entry.timer == &timer; });
}

}  // namespace ui

/*
 * Simulates a desktop for user-interface tests. AdvanceTime moves a simulated clock and ticks the
 * timers that fall due on it, while ProcessMessages delivers queued messages to their forms. Timer
 * peers keep the schedule in step with their timers, through Schedule on a change and Forget on
 * destruction. Dialog requests are logged first, then answered by a test's script or, without one,
 * by a default.
 */
#include "scripted_desktop.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/timer.h"

namespace testing_support {

class ScriptedDesktop::TimerPeer final : public ui::TimerPeer {
public:
    TimerPeer(ScriptedDesktop& desktop, ui::Timer& timer) : desktop_(desktop), timer_(timer) {}
    ~TimerPeer() override { desktop_.Forget(timer_); }
    void Changed() override { desktop_.Schedule(timer_); }

private:
    ScriptedDesktop& desktop_;
    ui::Timer& timer_;
};

class ScriptedDesktop::TrayPeer final : public ui::TrayPeer {
public:
    explicit TrayPeer(ScriptedDesktop& desktop) : desktop_(desktop) {}
    void Changed() override {}
    bool ShowNotification(const ui::TrayNotification& notification) override {
        if (desktop_.refuseNotifications) return false;
        desktop_.notificationLog_.push_back(notification);
        return true;
    }

private:
    ScriptedDesktop& desktop_;
};

std::unique_ptr<ui::TrayPeer> ScriptedDesktop::CreateTrayPeer(ui::TrayIcon&) {
    if (!notificationArea_) return nullptr;
    return std::make_unique<TrayPeer>(*this);
}

std::unique_ptr<ui::TimerPeer> ScriptedDesktop::CreateTimerPeer(ui::Timer& timer) {
    return std::make_unique<TimerPeer>(*this, timer);
}

// A change of interval or state starts the count again from now, as the system's timers do.
void ScriptedDesktop::Schedule(ui::Timer& timer) {
    // Dropping the old entry first keeps a timer from being listed twice, and leaves a stopped one
    // out.
    Forget(timer);
    if (timer.Running()) timers_.push_back({&timer, now_ + timer.Interval()});
}

void ScriptedDesktop::Forget(ui::Timer& timer) {
    std::erase_if(timers_, [&](const ScheduledTimer& entry) { return entry.timer == &timer; });
}

void ScriptedDesktop::AdvanceTime(std::uint64_t milliseconds) {
    const std::uint64_t until = now_ + milliseconds;
    for (;;) {
        // Searched afresh each round because a tick may alter the list; among equal due times the
        // earliest entry in the list goes first.
        auto due = std::min_element(timers_.begin(), timers_.end(),
                                    [](const ScheduledTimer& a, const ScheduledTimer& b) { return a.dueAt < b.dueAt; });
        if (due == timers_.end() || due->dueAt > until) break;
        ui::Timer* timer = due->timer;
        now_ = std::max(now_, due->dueAt);
        // Set again before the tick, so that a change made inside it wins and `due` is not used
        // once the list may have moved. With an interval of 100 started at 0, AdvanceTime(250)
        // ticks at 100 and 200 and leaves 300 due.
        due->dueAt = now_ + timer->Interval();
        timer->Tick();  // may change or remove timers, or let time pass itself
    }
    // A tick that let time pass may have gone beyond `until`, and the clock must not go back.
    now_ = std::max(now_, until);
}

ui::ModalResult ScriptedDesktop::ShowMessageBox(const ui::MessageBoxRequest& request) {
    messageBoxLog_.push_back(request);
    if (messageBoxScript_) return messageBoxScript_(request);
    using ui::ModalResult;
    using ui::MsgButtons;
    switch (request.buttons) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return request.defaultButton == 0 ? ModalResult::Ok : ModalResult::Cancel;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return request.defaultButton == 0 ? ModalResult::Yes : ModalResult::No;
        case MsgButtons::RetryCancel: return request.defaultButton == 0 ? ModalResult::Retry : ModalResult::Cancel;
    }
    return ModalResult::Ok;
}

void ScriptedDesktop::ProcessMessages() {
    while (!posted_.empty()) {
        PostedMessage posted = posted_.front();
        // Taken off the queue before delivery, so that a handler calling ProcessMessages itself
        // does not deliver the same message again.
        posted_.pop_front();
        posted.form->DeliverMessage(posted.message, posted.wParam, posted.lParam);
    }
}

std::optional<std::string> ScriptedDesktop::OpenFileDialog(const ui::OpenFileRequest& request) {
    openFileLog_.push_back(request);
    return openFileScript_ ? openFileScript_(request) : std::nullopt;
}

std::optional<std::string> ScriptedDesktop::BrowseForFolder(const ui::FolderRequest& request) {
    folderLog_.push_back(request);
    return folderScript_ ? folderScript_(request) : std::nullopt;
}

}  // namespace testing_support

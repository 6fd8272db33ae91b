/*
 * Holds the timer's settings while a desktop peer does the counting. Each change of setting ends
 * in Restart, which notifies the peer; Tick then runs the handler through the application. A
 * TimerList adds one switch shared by its timers.
 */
#include "timer.h"

#include "application.h"

namespace ui {

Timer::Timer(Application& app, std::string name, unsigned interval, bool enabled)
    : app_(app), name_(std::move(name)), interval_(interval), enabled_(enabled) {
    peer_ = app_.GetDesktop().CreateTimerPeer(*this);
    Restart();
}

// The peer was made with a reference to this timer, so it goes while the other members still
// exist.
Timer::~Timer() { peer_.reset(); }

// An interval of zero means stopped; without a gate only the timer's own settings count.
bool Timer::Running() const { return enabled_ && interval_ != 0 && (!listActive_ || *listActive_); }

void Timer::SetInterval(unsigned milliseconds) {
    if (interval_ == milliseconds) return;
    interval_ = milliseconds;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Restart();
}

void Timer::SetGate(const bool* listActive) {
    listActive_ = listActive;
    Restart();
}

// A change of interval or state starts the count again from now, as the system's timers do.
void Timer::Restart() {
    if (peer_) peer_->Changed();
}

void Timer::Tick() {
    // Drops a tick that arrives once the timer is stopped.
    if (!Running() || !OnTimer) return;
    app_.Dispatch(OnTimer);
}

Timer& TimerList::Add(std::string name, unsigned interval, bool enabled) {
    events_.push_back(std::make_unique<Timer>(app_, std::move(name), interval, enabled));
    // The gate points into the list itself, so SetActive reaches every timer by changing one flag.
    events_.back()->SetGate(&active_);
    return *events_.back();
}

Timer* TimerList::Find(const std::string& name) {
    for (auto& event : events_)
        if (event->Name() == name) return event.get();
    return nullptr;
}

void TimerList::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    for (auto& event : events_) event->Restart();
}

}  // namespace ui

#pragma once
// Timers. A timer with interval 0 or disabled never fires; a tick runs its handler through
// the application's error boundary. Timers keep firing inside nested loops (message boxes,
// modal windows), so a handler can run again while an earlier run of it waits.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop.h"

namespace ui {

class Application;

class Timer {
public:
    Timer(Application& app, std::string name, unsigned interval = 1000, bool enabled = true);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    const std::string& Name() const { return name_; }
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Running: enabled, a non-zero interval and, for an event of a timer list, the list active.
    bool Running() const;

    std::function<void()> OnTimer;
    // One tick, as the system's timer message delivers it.
    void Tick();

    // Used by the timer list that holds this timer.
    void SetGate(const bool* listActive);
    void Restart();

private:
    Application& app_;
    std::string name_;
    unsigned interval_;
    bool enabled_;
    const bool* listActive_ = nullptr;
    std::unique_ptr<TimerPeer> peer_;
};

// A list of named timer events switched on and off together.
class TimerList {
public:
    explicit TimerList(Application& app) : app_(app) {}
    TimerList(const TimerList&) = delete;
    TimerList& operator=(const TimerList&) = delete;

    Timer& Add(std::string name, unsigned interval, bool enabled);
    Timer* Find(const std::string& name);
    bool Active() const { return active_; }
    void SetActive(bool active);

private:
    Application& app_;
    bool active_ = true;
    std::vector<std::unique_ptr<Timer>> events_;
};

}  // namespace ui

#pragma once
// The single-instance check: a named mutex called after the program's file, and a question
// before a second copy runs.
#include <memory>
#include <string>

#include "platform/process_lock.h"
#include "platform/shell.h"
#include "ui/application.h"

namespace shell {

// A copy refused at its start posts this to the running copy's main window (wParam the same
// number), which then shows itself in front.
inline constexpr unsigned MsgShowRunningCopy = 3028;
inline constexpr const char* kMainWindowClass = "TForm1";

// "Приложение dalvoren.exe уже запущено. Вы действительно хотите запустить еще один экземпляр"
std::string SecondCopyQuestion(const std::string& fileName);

class TJustOneAsk {
public:
    TJustOneAsk(ui::Application& app, platform::Mutexes& mutexes, platform::Module& module);

    // Takes the lock, or asks whether to run a second copy; the answer No asks the
    // application to end (the start still completes).
    void Check();
    bool OwnsLock() const { return ownsLock_; }
    // The user answered No: this copy ends.
    bool Refused() const { return refused_; }
    // A refused copy brings the running one's main window to the front; called once its own
    // window is off the screen, so that it does not cover the other.
    void HandOver();

private:
    ui::Application& app_;
    platform::Mutexes& mutexes_;
    platform::Module& module_;
    // Held for the whole run; released when the main window goes.
    std::unique_ptr<platform::NamedMutex> mutex_;
    bool ownsLock_ = false;
    bool refused_ = false;
};

}  // namespace shell

#pragma once
// The real system seam: every interface of platform/ implemented with the Win32 API.
#include <memory>

#include "platform/system.h"

namespace platform::win32 {

std::unique_ptr<Registry> CreateRegistry();
std::unique_ptr<Mutexes> CreateMutexes();
std::unique_ptr<Shell> CreateShell();
std::unique_ptr<Module> CreateModule();
std::unique_ptr<Clock> CreateClock();
std::unique_ptr<Processes> CreateProcesses();
std::unique_ptr<Icons> CreateIcons();
std::unique_ptr<Profile> CreateProfile();
std::unique_ptr<Drives> CreateDrives();
std::unique_ptr<MemoryInfo> CreateMemoryInfo();
std::unique_ptr<Hotkeys> CreateHotkeys();
std::unique_ptr<Keyboard> CreateKeyboard();
std::unique_ptr<Session> CreateSession();
std::unique_ptr<Mci> CreateMci();
std::unique_ptr<ProgramExec> CreateProgramExec();
std::unique_ptr<Files> CreateFiles();
std::unique_ptr<Collation> CreateCollation();
std::unique_ptr<Screen> CreateScreen();
std::unique_ptr<Worker> CreateWorker();

class Win32System {
public:
    Win32System();
    // The reference points into this object, so it must not be used after the Win32System is gone.
    platform::System& Get() { return system_; }

private:
    std::unique_ptr<Registry> registry_;
    std::unique_ptr<Mutexes> mutexes_;
    std::unique_ptr<Shell> shell_;
    std::unique_ptr<Module> module_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Drives> drives_;
    std::unique_ptr<MemoryInfo> memory_;
    std::unique_ptr<Processes> processes_;
    std::unique_ptr<Icons> icons_;
    std::unique_ptr<Profile> profile_;
    std::unique_ptr<Hotkeys> hotkeys_;
    std::unique_ptr<Keyboard> keyboard_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<Mci> mci_;
    std::unique_ptr<ProgramExec> exec_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<Collation> collation_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Worker> worker_;
    // Must stay the last member: it is built from the objects the pointers above own, so they have
    // to exist first, and it is destroyed before them.
    platform::System system_;
};

}  // namespace platform::win32

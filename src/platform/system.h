#pragma once
// The system seam as one bundle: what the program's entry hands to the windows it creates.
#include "clock.h"
#include "collation.h"
#include "drives.h"
#include "files.h"
#include "hotkeys.h"
#include "icons.h"
#include "keyboard.h"
#include "mci.h"
#include "memory_status.h"
#include "process.h"
#include "process_lock.h"
#include "profile.h"
#include "registry.h"
#include "screen.h"
#include "session.h"
#include "shell.h"
#include "win_exec.h"
#include "worker.h"

namespace platform {

struct System {
    Registry& registry;
    Mutexes& mutexes;
    Shell& shell;
    Module& module;
    Clock& clock;
    Drives& drives;
    MemoryInfo& memory;
    Processes& processes;
    Icons& icons;
    Profile& profile;
    Hotkeys& hotkeys;
    Keyboard& keyboard;
    Session& session;
    Mci& mci;
    ProgramExec& exec;
    Files& files;
    Collation& collation;
    Screen& screen;
    Worker& worker;
};

}  // namespace platform

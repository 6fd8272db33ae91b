#pragma once
// The system seam as one bundle: what the program's entry hands to the windows it creates.
#include "clock.h"
#include "process_lock.h"
#include "registry.h"
#include "shell.h"

namespace platform {

struct System {
    Registry& registry;
    Mutexes& mutexes;
    Shell& shell;
    Module& module;
    Clock& clock;
};

}  // namespace platform

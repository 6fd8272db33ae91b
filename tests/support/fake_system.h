#pragma once
// Doubles of the system seam for unit tests, one per seam, bundled as one platform::System.
#include "fake_clock.h"
#include "fake_collation.h"
#include "fake_drives.h"
#include "fake_files.h"
#include "fake_hotkeys.h"
#include "fake_icons.h"
#include "fake_keyboard.h"
#include "fake_mci.h"
#include "fake_memory_status.h"
#include "fake_process.h"
#include "fake_process_lock.h"
#include "fake_profile.h"
#include "fake_registry.h"
#include "fake_screen.h"
#include "fake_session.h"
#include "fake_shell.h"
#include "fake_win_exec.h"
#include "fake_worker.h"
#include "platform/system.h"

namespace testing_support {

struct FakeSystem {
    // A hung drive's query must end before the worker's threads are joined.
    ~FakeSystem() { drives.ReleaseAll(); }
    FakeSystem() {
        worker.held = [this] { return drives.Waiting(); };
    }

    FakeRegistry registry;
    FakeMutexes mutexes;
    FakeShell shell;
    FakeModule module;
    FakeClock clock;
    FakeDrives drives;
    FakeMemoryInfo memory;
    FakeProcesses processes;
    FakeIcons icons;
    FakeProfile profile;
    FakeHotkeys hotkeys;
    FakeKeyboard keyboard;
    FakeSession session;
    FakeMci mci;
    FakeProgramExec exec;
    FakeFiles files;
    FakeCollation collation;
    FakeScreen screen;
    FakeWorker worker;
    platform::System system{registry, mutexes, shell,    module,  clock, drives, memory, processes, icons,
                            profile,  hotkeys, keyboard, session, mci,   exec,   files,  collation, screen,
                            worker};
};

}  // namespace testing_support

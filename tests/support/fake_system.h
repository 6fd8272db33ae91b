#pragma once
// Doubles of the system seam for unit tests, bundled as one platform::System.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fake_monitors.h"
#include "fake_hotkeys.h"
#include "fake_launch.h"
#include "fake_registry.h"
#include "fake_worker.h"
#include "platform/system.h"

namespace testing_support {

class FakeMutexes : public platform::Mutexes {
public:
    platform::MutexResult Create(const std::string& name) override;

    std::vector<std::string> created;  // names asked for, in ANSI bytes
    bool othersRunning = false;        // the name exists already
    bool failCreate = false;           // the call returns no handle
    int liveHandles = 0;
};

class FakeShell : public platform::Shell {
public:
    long Open(const std::string& target, const std::string& parameters, const std::string& directory) override {
        opened.push_back(target);
        lastParameters = parameters;
        lastDirectory = directory;
        return 42;
    }
    std::vector<std::string> opened;
    std::string lastParameters;
    std::string lastDirectory;
};

// Metrics as a 96-DPI Windows display gives them; the cursor is a number that counts up.
class FakeScreen : public platform::Screen {
public:
    int Metric(platform::ScreenMetric which) override {
        switch (which) {
            case platform::ScreenMetric::IconWidth: return iconWidth;
            case platform::ScreenMetric::IconHeight: return iconHeight;
            case platform::ScreenMetric::VScrollWidth: return vScrollWidth;
            case platform::ScreenMetric::HScrollHeight: return hScrollHeight;
        }
        return 0;
    }
    std::uintptr_t ShowHourglass() override {
        cursorLog.push_back("hourglass");
        return std::exchange(cursor, kHourglass);
    }
    void RestoreCursor(std::uintptr_t previous) override {
        cursorLog.push_back("restore " + std::to_string(previous));
        cursor = previous;
    }

    static constexpr std::uintptr_t kHourglass = 99;
    int iconWidth = 32, iconHeight = 32, vScrollWidth = 16, hScrollHeight = 16;
    std::uintptr_t cursor = 1;
    std::vector<std::string> cursorLog;
};

class FakeModule : public platform::Module {
public:
    std::string ProgramFileName() override { return fileName; }
    std::string fileName = "C:\\Program Files\\Dalvoren\\dalvoren.exe";
};

class FakeClock : public platform::Clock {
public:
    platform::DateTime Now() override { return now; }
    std::string FormatShortDateLongTime(const platform::DateTime& when) override;
    std::string LongDayName(const platform::DateTime& when) override;

    // Tuesday, 15 December 2026, 9:05:00.
    platform::DateTime now{2026, 12, 15, 2, 9, 5, 0, 0};
};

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

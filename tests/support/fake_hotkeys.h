#pragma once
// Doubles of the seams behind the hotkeys: hotkey registration, the keyboard, the session,
// MCI, WinExec and the definitions file. Nothing here touches the real system.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/collation.h"
#include "platform/files.h"
#include "platform/hotkeys.h"
#include "platform/keyboard.h"
#include "platform/mci.h"
#include "platform/session.h"
#include "platform/win_exec.h"

namespace testing_support {

// The system's hotkey table: one combination belongs to one (window, id) at a time.
class FakeHotkeys : public platform::Hotkeys {
public:
    struct Call {
        bool registering;
        int id;
        unsigned modifiers = 0;
        unsigned virtualKey = 0;
        bool operator==(const Call&) const = default;
    };

    std::unique_ptr<platform::HotkeyWindow> CreateHotkeyWindow(platform::HotkeyWindowEvents events) override;

    // Presses a combination as the user would; true when some window received WM_HOTKEY.
    bool Press(unsigned modifiers, unsigned virtualKey);
    // Another program holds this combination.
    void TakeElsewhere(unsigned modifiers, unsigned virtualKey) { owners[{modifiers, virtualKey}] = {nullptr, 0}; }
    // Registered combinations with their ids, for the window created last.
    std::map<int, std::pair<unsigned, unsigned>> Registered() const;

    struct Owner {
        const void* window;
        int id;
    };
    std::map<std::pair<unsigned, unsigned>, Owner> owners;
    std::vector<Call> calls;  // RegisterHotKey and UnregisterHotKey, in order
    int windowsCreated = 0;
    int windowsAlive = 0;
    const void* lastWindow = nullptr;
    std::map<const void*, platform::HotkeyWindowEvents> events;
};

// A US layout; the hook is accepted or refused as told and is called only when a test drives it.
class FakeKeyboard : public platform::Keyboard {
public:
    std::int16_t VkKeyScan(char32_t character) override;
    unsigned MapVirtualKeyA(unsigned code, unsigned mapType) override;
    std::uint32_t GetTickCount() override { return tick; }
    bool SetPlaybackHook(platform::JournalPlayer& player) override;
    void RemovePlaybackHook() override;
    unsigned SendInput(const std::vector<platform::EventMsg>& events) override;
    bool ModifierKeysDown() override { return modifiersDown; }

    // What a working journal does: asks for each event and skips it until the hook is gone.
    std::vector<platform::EventMsg> PlayJournal();
    // WM_CANCELJOURNAL: the system dropped the hook.
    void CancelJournal();

    std::uint32_t tick = 1000;
    bool acceptHook = true;
    bool modifiersDown = false;
    platform::JournalPlayer* hook = nullptr;
    int hooksSet = 0;
    int hooksRemoved = 0;
    std::vector<std::vector<platform::EventMsg>> injected;  // one entry per SendInput call
};

class FakeSession : public platform::Session {
public:
    bool EnableShutdownPrivilege() override {
        calls.push_back("privilege");
        return true;
    }
    bool ExitWindowsEx(unsigned flags, unsigned reserved) override {
        calls.push_back("exit " + std::to_string(flags) + " " + std::to_string(reserved));
        return false;
    }
    std::vector<std::string> calls;
};

class FakeMci : public platform::Mci {
public:
    unsigned long SendString(const std::string& command, std::uintptr_t callbackWindow) override {
        commands.push_back(command);
        callbackWindows.push_back(callbackWindow);
        return result;
    }
    std::vector<std::string> commands;
    std::vector<std::uintptr_t> callbackWindows;
    unsigned long result = 266;  // no CD audio device
};

class FakeProgramExec : public platform::ProgramExec {
public:
    unsigned WinExec(const std::string& commandLine, unsigned showCommand) override {
        started.emplace_back(commandLine, showCommand);
        return 33;
    }
    std::vector<std::pair<std::string, unsigned>> started;  // ANSI bytes, show command
};

// lstrcmp's order for the texts the tests use: letters compared without their case first,
// then lower case before upper case; other characters by their UTF-8 bytes.
class FakeCollation : public platform::Collation {
public:
    int CompareText(const std::string& a, const std::string& b) override;
};

// Files as bytes by path. A failing replace leaves the old bytes, as the real one does.
class FakeFiles : public platform::Files {
public:
    std::optional<std::string> ReadWhole(const std::string& path) override;
    bool ReplaceWhole(const std::string& path, std::string_view bytes) override;
    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    std::string LastFailure() override { return failWrites ? failureReason : std::string(); }
    std::string KnownFolder(Folder which) override {
        return which == Folder::Windows ? windowsFolder : userAppDataFolder;
    }
    bool CreateFolder(const std::string& path) override;
    bool CopyNew(const std::string& from, const std::string& to) override;

    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::string windowsFolder = "C:\\Windows";
    std::string userAppDataFolder;  // none: the task file keeps its bare name
    std::string failureReason = "Access denied.";
    std::set<std::string> unreadable;
    bool failWrites = false;
    int reads = 0;
    int writes = 0;
};

}  // namespace testing_support

// Layout queries, the journal playback hook with its exported procedure, and SendInput.
#include <windows.h>

#include "base/quietly.h"
#include <algorithm>
#include <optional>
#include <string>

#include "wide.h"
#include "win32_system.h"

namespace {

// The hook procedure has no context of its own: one playback at a time, held here.
struct PlaybackHooks {
    platform::JournalPlayer* player = nullptr;
    HHOOK journal = nullptr;
    HHOOK cancelWatch = nullptr;
};
PlaybackHooks g_hooks;

void RemoveHooks() {
    if (g_hooks.journal) UnhookWindowsHookEx(g_hooks.journal);
    if (g_hooks.cancelWatch) UnhookWindowsHookEx(g_hooks.cancelWatch);
    g_hooks = {};
}

// WM_CANCELJOURNAL is a thread message with no window, which only the message loop sees: a
// hook on the loop's messages catches it wherever the loop runs (modal loops included).
LRESULT CALLBACK CancelWatch(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        const auto* message = reinterpret_cast<const MSG*>(lParam);
        if (message->message == WM_CANCELJOURNAL && !message->hwnd && g_hooks.player) {
            g_hooks.journal = nullptr;  // the system has removed it already
            base::RunQuietly([] { g_hooks.player->Cancelled(); });
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Keys of the keyboard's extended part (the navigation block, Num /, the right Ctrl and Alt, the
// Windows and menu keys). Injected without the extended flag they arrive as their keypad twins:
// with Num Lock on, Shift+Left would then type a digit's key instead of selecting.
bool IsExtendedKey(std::uint32_t virtualKey) {
    switch (virtualKey) {
        case VK_PRIOR: case VK_NEXT: case VK_END: case VK_HOME:
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN:
        case VK_INSERT: case VK_DELETE: case VK_DIVIDE: case VK_NUMLOCK: case VK_SNAPSHOT:
        case VK_RCONTROL: case VK_RMENU: case VK_LWIN: case VK_RWIN: case VK_APPS:
            return true;
        default: return false;
    }
}

// The mandatory integrity level's RID of a process's token; nothing when it cannot be read.
std::optional<DWORD> IntegrityOf(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
    std::optional<DWORD> level;
    DWORD size = 0;
    GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
    std::string buffer(size, '\0');
    if (size && GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
        const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
        const DWORD count = *GetSidSubAuthorityCount(label->Label.Sid);
        if (count > 0) level = *GetSidSubAuthority(label->Label.Sid, count - 1);
    }
    CloseHandle(token);
    return level;
}

// Whether the window's process runs above this one. A process whose token this one may not
// even read (an elevated or a system process, from a standard user's) counts as above: its
// windows do not take our input either.
bool AboveThisProcess(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (!processId || processId == GetCurrentProcessId()) return false;
    const std::optional<DWORD> own = IntegrityOf(GetCurrentProcess());
    if (!own) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    const std::optional<DWORD> theirs = IntegrityOf(process);
    const DWORD failure = theirs ? ERROR_SUCCESS : GetLastError();
    CloseHandle(process);
    return theirs ? *theirs > *own : failure == ERROR_ACCESS_DENIED;
}

}  // namespace

// The journal playback hook procedure, exported under this name.
extern "C" __declspec(dllexport) LRESULT CALLBACK Playback(int code, WPARAM wParam, LPARAM lParam) {
    platform::JournalPlayer* player = g_hooks.player;
    bool answered = false;
    // A player that raised has answered: the hook plays nothing more of it.
    const bool ran = base::RunQuietly([&] {
        if (player && code == HC_GETNEXT && lParam) {
            platform::EventMsg next;
            player->GetNext(next);
            auto* event = reinterpret_cast<EVENTMSG*>(lParam);
            event->message = next.message;
            event->paramL = next.paramL;
            // Bit 15 of a key event's second parameter marks an extended key.
            event->paramH = next.paramH | (IsExtendedKey(next.paramL) ? 0x8000u : 0u);
            event->time = next.time;
            event->hwnd = reinterpret_cast<HWND>(next.hwnd);
            answered = true;  // play it now
            return;
        }
        if (player && code == HC_SKIP) {
            player->Skip();
            answered = true;
        }
    });
    if (!ran || answered) return 0;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

namespace platform::win32 {

namespace {

class Win32Keyboard : public Keyboard {
public:
    ~Win32Keyboard() override {
        if (g_hooks.player) RemoveHooks();
    }

    // The layout of the window the keys go to: the user may type there in another language.
    std::int16_t VkKeyScan(char32_t character) override {
        if (character > 0xFFFF) return -1;
        const DWORD thread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
        return ::VkKeyScanExW(static_cast<WCHAR>(character), GetKeyboardLayout(thread));
    }
    unsigned MapVirtualKeyA(unsigned code, unsigned mapType) override { return ::MapVirtualKeyA(code, mapType); }
    std::uint32_t GetTickCount() override { return ::GetTickCount(); }

    bool SetPlaybackHook(JournalPlayer& player) override {
        RemoveHooks();
        g_hooks.player = &player;
        g_hooks.journal = SetWindowsHookExA(WH_JOURNALPLAYBACK, Playback, GetModuleHandleA(nullptr), 0);
        if (!g_hooks.journal) {
            g_hooks = {};
            return false;
        }
        g_hooks.cancelWatch = SetWindowsHookExW(WH_GETMESSAGE, CancelWatch, nullptr, GetCurrentThreadId());
        return true;
    }

    void RemovePlaybackHook() override { RemoveHooks(); }

    unsigned SendInput(const std::vector<EventMsg>& events) override {
        if (events.empty()) return 0;
        std::vector<INPUT> inputs(events.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            const EventMsg& event = events[i];
            INPUT& input = inputs[i];
            input.type = INPUT_KEYBOARD;
            const bool up = event.message == WM_KEYUP || event.message == WM_SYSKEYUP;
            input.ki.wScan = static_cast<WORD>(event.paramH);
            if (event.paramL == kVkPacket) {
                // A character without a key: typed as Unicode input, as input methods do.
                input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
                continue;
            }
            input.ki.wVk = static_cast<WORD>(event.paramL);
            input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(event.paramL) ? KEYEVENTF_EXTENDEDKEY : 0);
        }
        return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    }

    KeyTarget ForegroundTarget() override {
        HWND window = GetForegroundWindow();
        if (!window) return {};
        KeyTarget target;
        const int length = GetWindowTextLengthW(window);
        std::wstring title(static_cast<std::size_t>(std::max(length, 0)) + 1, L'\0');
        title.resize(static_cast<std::size_t>(GetWindowTextW(window, title.data(), length + 1)));
        target.title = Narrow(title);
        target.higherIntegrity = AboveThisProcess(window);
        return target;
    }

    bool ModifierKeysDown() override {
        for (int key : {VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN, VK_RWIN})
            if (GetAsyncKeyState(key) & 0x8000) return true;
        return false;
    }
};

}  // namespace

std::unique_ptr<Keyboard> CreateKeyboard() { return std::make_unique<Win32Keyboard>(); }

}  // namespace platform::win32

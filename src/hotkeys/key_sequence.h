#pragma once
// Typing a key sequence into the focused window: the notation ("^c", "{ENTER}", "~", "{{}"),
// the list of key events it stands for, and their playback through the journal playback hook.
// Where the system refuses the hook or never calls it (Windows 11, Wine), the same events are
// injected with SendInput from the message loop instead.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "ui/application.h"
#include "base/exception.h"
#include "ui/timer.h"

namespace hotkeys {

class ESendKeyError : public base::Exception {
public:
    using Exception::Exception;
};
class ESetHookError : public ESendKeyError {
public:
    using ESendKeyError::ESendKeyError;
};
class EInvalidToken : public ESendKeyError {
public:
    EInvalidToken(const std::string& message, std::size_t position, std::string group)
        : ESendKeyError(message), position_(position), group_(std::move(group)) {}
    // The character position of the group's "{", counted from 1, and the group as written.
    std::size_t Position() const { return position_; }
    const std::string& Group() const { return group_; }

private:
    std::size_t position_;
    std::string group_;
};

inline constexpr const char* kNoClosingBrace = "No closing brace";
inline constexpr const char* kInvalidToken = "Invalid token";

struct TKeyDef {
    std::string_view name;
    std::uint8_t code;
};
inline constexpr std::array<TKeyDef, 40> kKeyDefs = {{
    {"BACKSPACE", 0x08}, {"BKSP", 0x08}, {"BS", 0x08},   {"CAPS", 0x14},   {"CAPSLOCK", 0x14},
    {"CLEAR", 0x0C},     {"DEL", 0x2E},  {"DELETE", 0x2E}, {"DOWN", 0x28}, {"END", 0x23},
    {"ENTER", 0x0D},     {"ESC", 0x1B},  {"ESCAPE", 0x1B}, {"HOME", 0x24}, {"INS", 0x2D},
    {"INSERT", 0x2D},    {"LEFT", 0x25}, {"NUM", 0x90},    {"NUMLOCK", 0x90}, {"PAGEDOWN", 0x22},
    {"PGDN", 0x22},      {"PAGEUP", 0x21}, {"PGUP", 0x21}, {"RIGHT", 0x27}, {"SCROLL", 0x91},
    {"SCROLLLOCK", 0x91}, {"TAB", 0x09}, {"UP", 0x26},     {"F1", 0x70},   {"F2", 0x71},
    {"F3", 0x72},        {"F4", 0x73},   {"F5", 0x74},     {"F6", 0x75},   {"F7", 0x76},
    {"F8", 0x77},        {"F9", 0x78},   {"F10", 0x79},    {"F11", 0x7A},  {"F12", 0x7B},
}};

// The events a sequence (UTF-8) stands for, in order; raises EInvalidToken. A character the
// layout has no key for is typed as Unicode input (kVkPacket events).
std::vector<platform::EventMsg> BuildKeyEvents(std::string_view text, platform::Keyboard& keyboard);

// What makes a sequence unreadable, so that it would type nothing.
struct KeySequenceProblem {
    std::size_t position;  // of the brace group's "{", in characters from 1
    std::string message;   // kNoClosingBrace or kInvalidToken
    std::string group;     // the group as written, "{F13}"
    bool operator==(const KeySequenceProblem&) const = default;
};
std::optional<KeySequenceProblem> FindKeySequenceProblem(std::string_view text);
// "позиция 5: неизвестное имя клавиши {F13}", for the user.
std::string KeySequenceProblemText(const KeySequenceProblem& problem);

// PlayKeySequence's results.
inline constexpr int kPlayStarted = 0;  // or nothing to do
inline constexpr int kPlayHookFailed = 1;
inline constexpr int kPlayTokenError = 2;
inline constexpr int kPlayFailed = 3;

// How long the journal hook may stay silent before the sequence is injected instead.
inline constexpr unsigned kJournalGrace = 250;
// Injected keys mix with keys still held (the hotkey's own Ctrl or Alt), so the injection
// waits for them to be released, polling, but not for ever.
inline constexpr unsigned kModifierPoll = 50;
inline constexpr unsigned kModifierWaitLimit = 3000;
// Injected keys are handed over a few at a time, at about the pace the journal plays them, so
// the sequence lasts while it is typed (a second press in that time types nothing) and the
// window it goes to keeps up.
inline constexpr std::size_t kInjectBatch = 16;
inline constexpr unsigned kInjectPace = 10;

// Keys the system would not take, told in a tray notification; %s: the window's title.
inline constexpr const char* kKeysNotTypedTitle = "Клавиши не набраны";
inline constexpr const char* kElevatedTargetText =
    "Окно «%s» запущено с правами администратора, и Windows не пропускает в него клавиши других "
    "программ. Запустите Dalvoren от имени администратора или перейдите в другое окно.";
inline constexpr const char* kUntitledWindow = "без названия";
// %s: the title; %1 and %2: the keys taken and the keys given.
inline constexpr const char* kShortInputText =
    "Windows приняла для окна «%s» только %1 из %2 нажатий: последовательность набрана не вся.";

// The playback state; one sequence plays at a time, from the hotkey until its last key has
// been handed to the system: a press of a hotkey in between types nothing.
class TKeySender final : private platform::JournalPlayer {
public:
    TKeySender(platform::Keyboard& keyboard, ui::Application& app);
    TKeySender(const TKeySender&) = delete;
    TKeySender& operator=(const TKeySender&) = delete;
    ~TKeySender();

    // Starts typing the (UTF-8) text and returns at once; the keys are played while the
    // message loop runs.
    int PlayKeySequence(std::string_view text);
    bool InProgress() const { return inProgress_; }

    // Keys that did not reach their window: the notification's title and text.
    std::function<void(const std::string& title, const std::string& text)> OnUndelivered;

private:
    void GetNext(platform::EventMsg& event) override;
    void Skip() override;
    void Cancelled() override;
    void StartPlayback();
    void StopPlayback();
    // The last key has been handed over: the playing state ends at the next turn of the loop,
    // after the messages that arrived meanwhile (a second press of the hotkey) have been served.
    void FinishPlayback();
    void FallbackTimer();
    void InjectEvents();
    void TellUndelivered(std::string text, const std::string& title);

    platform::Keyboard& keyboard_;
    std::vector<platform::EventMsg> events_;
    platform::EventMsg current_;
    std::size_t position_ = 0;
    bool inProgress_ = false;
    bool hooked_ = false;
    bool served_ = false;  // the system has asked the hook for an event
    bool finishing_ = false;
    bool injecting_ = false;
    std::size_t taken_ = 0;  // injected events the system took
    unsigned waited_ = 0;  // for held modifier keys, in milliseconds
    ui::Timer fallback_;
};

}  // namespace hotkeys

#include "key_sequence.h"

#include "shared/text_codec.h"

namespace hotkeys {

namespace {

constexpr std::uint8_t kVkShift = 0x10;
constexpr std::uint8_t kVkControl = 0x11;
constexpr std::uint8_t kVkMenu = 0x12;
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::size_t kMaxTokenLength = 12;

class EventBuilder {
public:
    EventBuilder(platform::Keyboard& keyboard, std::vector<platform::EventMsg>& events)
        : keyboard_(keyboard), events_(events) {}

    void Parse(std::string_view text) {
        for (std::size_t i = 0; i < text.size();) {
            switch (text[i]) {
                case '^': ctrl_ = true; break;
                case '%': alt_ = true; break;
                case '+': shift_ = true; break;
                case '~': Press(kVkReturn); break;
                case '{': i = Group(text, i + 1); break;
                default: Type(shared::NextCodePoint(text, i)); continue;
            }
            ++i;
        }
    }

private:
    // The brace group starting at `first`; returns the position of its "}".
    std::size_t Group(std::string_view text, std::size_t first) {
        std::string name;
        std::size_t length = 0;  // in characters
        std::size_t i = first;
        for (;;) {
            if (i >= text.size()) throw EInvalidToken(kNoClosingBrace);
            if (text[i] == '}') break;
            const std::size_t start = i;
            shared::NextCodePoint(text, i);
            name.append(text.substr(start, i - start));
            if (++length >= kMaxTokenLength && (i >= text.size() || text[i] != '}'))
                throw EInvalidToken(kNoClosingBrace);
        }
        if (name == "{") {
            Type(U'{');
            return i;
        }
        for (char& c : name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        for (const TKeyDef& def : kKeyDefs) {
            if (def.name == name) {
                Press(def.code);
                return i;
            }
        }
        throw EInvalidToken(kInvalidToken);
    }

    void Type(char32_t c) {
        const std::int16_t scan = keyboard_.VkKeyScan(c);
        // Not in the current layout: the whole sequence fails rather than typing a stray key.
        if (scan == -1) throw EInvalidToken(kInvalidToken);
        const unsigned shiftState = (static_cast<std::uint16_t>(scan) >> 8) & 0xFF;
        if (shiftState & 1) shift_ = true;
        if (shiftState & 2) ctrl_ = true;
        if (shiftState & 4) alt_ = true;
        Press(static_cast<std::uint8_t>(scan & 0xFF));
    }

    // With Ctrl pending, Shift is left alone and stays pending for the next key.
    void Press(std::uint8_t code) {
        const bool shift = shift_ && !ctrl_;
        if (alt_) Add(kVkMenu, true);
        if (ctrl_) Add(kVkControl, true);
        if (shift) Add(kVkShift, true);
        Add(code, true);
        Add(code, false);
        if (shift) {
            Add(kVkShift, false);
            shift_ = false;
        }
        if (ctrl_) {
            Add(kVkControl, false);
            ctrl_ = false;
        }
        if (alt_) {
            Add(kVkMenu, false);
            alt_ = false;
        }
    }

    void Add(std::uint8_t code, bool down) {
        const bool system = code == kVkMenu || (alt_ && !ctrl_ && code >= 0x41 && code <= 0x5A);
        platform::EventMsg event;
        event.message = system ? (down ? platform::kWmSysKeyDown : platform::kWmSysKeyUp)
                               : (down ? platform::kWmKeyDown : platform::kWmKeyUp);
        event.paramL = code;
        event.paramH = keyboard_.MapVirtualKeyA(code, platform::kMapVkToVsc);
        event.time = keyboard_.GetTickCount();
        events_.push_back(event);
    }

    platform::Keyboard& keyboard_;
    std::vector<platform::EventMsg>& events_;
    bool ctrl_ = false;
    bool alt_ = false;
    bool shift_ = false;
};

}  // namespace

std::vector<platform::EventMsg> BuildKeyEvents(std::string_view text, platform::Keyboard& keyboard) {
    std::vector<platform::EventMsg> events;
    EventBuilder(keyboard, events).Parse(text);
    return events;
}

TKeySender::TKeySender(platform::Keyboard& keyboard, ui::Application& app)
    : keyboard_(keyboard), fallback_(app, "KeyPlayback", kJournalGrace, false) {
    fallback_.OnTimer = [this] { FallbackTimer(); };
}

TKeySender::~TKeySender() { StopPlayback(); }

int TKeySender::PlayKeySequence(std::string_view text) {
    if (inProgress_ || text.empty()) return kPlayStarted;
    try {
        events_ = BuildKeyEvents(text, keyboard_);
        StartPlayback();
        return kPlayStarted;
    } catch (const ESetHookError&) {
        events_.clear();
        return kPlayHookFailed;
    } catch (const EInvalidToken&) {
        events_.clear();
        return kPlayTokenError;
    } catch (...) {
        events_.clear();
        return kPlayFailed;
    }
}

void TKeySender::StartPlayback() {
    if (events_.empty()) throw base::Exception("List index out of bounds (0)");
    current_ = events_.front();
    position_ = 0;
    served_ = false;
    waited_ = 0;
    hooked_ = keyboard_.SetPlaybackHook(*this);
    inProgress_ = true;
    // A refused hook plays from the next turn of the message loop; an accepted one gets a
    // moment to be called by the system first.
    fallback_.SetInterval(hooked_ ? kJournalGrace : 1);
    fallback_.SetEnabled(true);
}

void TKeySender::StopPlayback() {
    fallback_.SetEnabled(false);
    if (inProgress_ && hooked_) keyboard_.RemovePlaybackHook();
    hooked_ = false;
    events_.clear();
    inProgress_ = false;
}

void TKeySender::GetNext(platform::EventMsg& event) {
    served_ = true;
    event = current_;
}

void TKeySender::Skip() {
    ++position_;
    if (position_ < events_.size())
        current_ = events_[position_];
    else
        StopPlayback();
}

void TKeySender::Cancelled() { StopPlayback(); }

// Drives the hook procedure's own steps and hands each event to SendInput, in list order.
void TKeySender::FallbackTimer() {
    if (!inProgress_ || served_) {
        fallback_.SetEnabled(false);
        return;
    }
    try {
        if (hooked_) keyboard_.RemovePlaybackHook();
        hooked_ = false;
        if (waited_ < kModifierWaitLimit && keyboard_.ModifierKeysDown()) {
            waited_ += kModifierPoll;
            fallback_.SetInterval(kModifierPoll);
            return;
        }
        fallback_.SetEnabled(false);
        std::vector<platform::EventMsg> played;
        played.reserve(events_.size());
        while (inProgress_) {
            platform::EventMsg event;
            GetNext(event);
            played.push_back(event);
            Skip();
        }
        keyboard_.SendInput(played);
    } catch (...) {
        StopPlayback();  // a failed playback types nothing more and leaves the way free
    }
}

}  // namespace hotkeys

#include "key_sequence.h"

#include <algorithm>
#include <initializer_list>

#include "base/quietly.h"
#include "shared/text_codec.h"

namespace hotkeys {

namespace {

constexpr std::uint8_t kVkShift = 0x10;
constexpr std::uint8_t kVkControl = 0x11;
constexpr std::uint8_t kVkMenu = 0x12;
constexpr std::uint8_t kVkReturn = 0x0D;
constexpr std::size_t kMaxTokenLength = 12;

// Walks the text once and appends events to the caller's list. "^", "%" and "+" only set a pending
// flag; the next key emits the modifier around itself and clears it. So "^c" gives Ctrl down, C
// down, C up, Ctrl up, and a modifier with no key after it gives no event.
class EventBuilder {
public:
    EventBuilder(platform::Keyboard& keyboard, std::vector<platform::EventMsg>& events)
        : keyboard_(keyboard), events_(events) {}

    void Parse(std::string_view text) {
        std::size_t position = 1;  // of the character at i, counted in characters
        for (std::size_t i = 0; i < text.size(); ++position) {
            switch (text[i]) {
                case '^': ctrl_ = true; break;
                case '%': alt_ = true; break;
                case '+': shift_ = true; break;
                case '~': Press(kVkReturn); break;
                case '{': {
                    const std::size_t close = Group(text, i + 1, position);
                    // Brings the count to the closing brace; the loop header then steps past it.
                    // In "{ENTER}x" the group starts at 1, 5 + 1 makes 7, and "x" is reported as
                    // character 8.
                    position += CharacterCount(text.substr(i + 1, close - i - 1)) + 1;
                    i = close;
                    break;
                }
                default: {
                    const char32_t c = shared::NextCodePoint(text, i);
                    // Bytes that are no UTF-8 (the replacement character) are no text to type.
                    if (c == 0xFFFD) throw EInvalidToken(kInvalidToken, position, "\xEF\xBF\xBD");
                    Type(c);
                    // NextCodePoint has already moved i past the character, so the ++i below must
                    // be skipped; position still advances in the loop header.
                    continue;
                }
            }
            ++i;
        }
    }

private:
    static std::size_t CharacterCount(std::string_view text) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < text.size(); ++count) shared::NextCodePoint(text, i);
        return count;
    }

    // The brace group starting at `first`, its "{" at character `position`; returns the index of
    // its "}".
    std::size_t Group(std::string_view text, std::size_t first, std::size_t position) {
        std::string name;
        std::size_t length = 0;  // in characters
        std::size_t i = first;
        // Always throws, quoting the text from the "{" up to, but not including, index i.
        const auto fail = [&](const char* message) {
            const std::size_t end = std::min(text.size(), i);
            throw EInvalidToken(message, position, std::string(text.substr(first - 1, end - first + 1)));
        };
        for (;;) {
            if (i >= text.size()) fail(kNoClosingBrace);
            if (text[i] == '}') break;
            const std::size_t start = i;
            shared::NextCodePoint(text, i);
            name.append(text.substr(start, i - start));
            // A name may have 12 characters if the brace follows at once; otherwise the search
            // stops here instead of running through the rest of the text.
            if (++length >= kMaxTokenLength && (i >= text.size() || text[i] != '}')) fail(kNoClosingBrace);
        }
        // Checked before the table, as "{{}" is the way to type a literal opening brace. An empty
        // group "{}" matches nothing and ends as an invalid token.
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
        // With "{F13}" at the start of the text, i moves from 4 to 5, so the quoted group includes
        // its closing brace.
        ++i;  // the "}" belongs to the group named
        fail(kInvalidToken);
        return i;
    }

    void Type(char32_t c) {
        const std::int16_t scan = keyboard_.VkKeyScan(c);
        // Has to come before the bits are read: the high byte of -1 would switch on every
        // modifier.
        if (scan == -1) {
            // No key in the layout: typed as Unicode input, as the system's input methods do.
            TypeUnicode(c);
            return;
        }
        // The low byte is the key and the high byte the modifiers it needs, added to those already
        // pending. On a US layout "A" gives 0x0141: Shift with key 0x41.
        const unsigned shiftState = (static_cast<std::uint16_t>(scan) >> 8) & 0xFF;
        if (shiftState & 1) shift_ = true;
        if (shiftState & 2) ctrl_ = true;
        if (shiftState & 4) alt_ = true;
        Press(static_cast<std::uint8_t>(scan & 0xFF));
    }

    void TypeUnicode(char32_t c) {
        if (c > 0xFFFF) {
            // Characters beyond 16 bits become a surrogate pair: U+1F600 leaves v = 0xF600, which
            // gives 0xD83D and 0xDE00.
            const char32_t v = c - 0x10000;
            PressUnicode({static_cast<char16_t>(0xD800 + (v >> 10)), static_cast<char16_t>(0xDC00 + (v & 0x3FF))});
        } else {
            PressUnicode({static_cast<char16_t>(c)});
        }
    }

    void PressUnicode(std::initializer_list<char16_t> units) {
        PressWith([&] {
            for (const char16_t unit : units) {
                AddUnicode(unit, true);
                AddUnicode(unit, false);
            }
        });
    }

    void Press(std::uint8_t code) {
        PressWith([&] {
            Add(code, true);
            Add(code, false);
        });
    }

    // The pending modifiers around a key's own events. With Ctrl pending, Shift is left alone
    // and stays pending for the next key.
    template <class Key>
    void PressWith(const Key& key) {
        // Decided once, before ctrl_ is cleared below, so that Shift is released exactly when it
        // was pressed.
        const bool shift = shift_ && !ctrl_;
        if (alt_) Add(kVkMenu, true);
        if (ctrl_) Add(kVkControl, true);
        if (shift) Add(kVkShift, true);
        key();
        if (shift) {
            Add(kVkShift, false);
            shift_ = false;
        }
        // The flags stay set until the key's own events are added, because Add reads them to
        // choose the message kind. Modifiers are released in the reverse of the order they were
        // pressed.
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
        // Alt itself, and a letter pressed with Alt but without Ctrl, go out as system key
        // messages; "%f" therefore consists of four of them.
        const bool system = code == kVkMenu || (alt_ && !ctrl_ && code >= 0x41 && code <= 0x5A);
        platform::EventMsg event;
        event.message = system ? (down ? platform::kWmSysKeyDown : platform::kWmSysKeyUp)
                               : (down ? platform::kWmKeyDown : platform::kWmKeyUp);
        event.paramL = code;
        event.paramH = keyboard_.MapVirtualKeyA(code, platform::kMapVkToVsc);
        event.time = keyboard_.GetTickCount();
        events_.push_back(event);
    }

    void AddUnicode(char16_t unit, bool down) {
        platform::EventMsg event;
        event.message = down ? platform::kWmKeyDown : platform::kWmKeyUp;
        event.paramL = platform::kVkPacket;
        // The UTF-16 unit travels in the field that holds the scan code for ordinary keys.
        event.paramH = unit;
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

std::optional<KeySequenceProblem> FindKeySequenceProblem(std::string_view text) {
    // The notation alone decides: every character can be typed, with a key or as Unicode input.
    class NoLayout final : public platform::Keyboard {
    public:
        std::int16_t VkKeyScan(char32_t) override { return -1; }
        unsigned MapVirtualKeyA(unsigned, unsigned) override { return 0; }
        std::uint32_t GetTickCount() override { return 0; }
        bool SetPlaybackHook(platform::JournalPlayer&) override { return false; }
        void RemovePlaybackHook() override {}
        unsigned SendInput(const std::vector<platform::EventMsg>&) override { return 0; }
        bool ModifierKeysDown() override { return false; }
        platform::KeyTarget ForegroundTarget() override { return {}; }
    } keyboard;
    try {
        BuildKeyEvents(text, keyboard);
    } catch (const EInvalidToken& error) {
        return KeySequenceProblem{error.Position(), error.what(), error.Group()};
    }
    return std::nullopt;
}

std::string KeySequenceProblemText(const KeySequenceProblem& problem) {
    const char* what = problem.message == kNoClosingBrace ? "нет закрывающей скобки «}» после "
                                                          : "неизвестное имя клавиши ";
    return "позиция " + std::to_string(problem.position) + ": " + what + problem.group;
}

TKeySender::TKeySender(platform::Keyboard& keyboard, ui::Application& app)
    : keyboard_(keyboard), fallback_(app, "KeyPlayback", kJournalGrace, false) {
    fallback_.OnTimer = [this] { FallbackTimer(); };
}

// The hook calls back into this object, so it must be removed before the object goes.
TKeySender::~TKeySender() { StopPlayback(); }

int TKeySender::PlayKeySequence(std::string_view text) {
    if (inProgress_ || text.empty()) return kPlayStarted;
    // The kind of a failure only picks the result; the error itself ends in the quiet place.
    int failure = kPlayFailed;
    const bool started = base::RunQuietly([&] {
        try {
            events_ = BuildKeyEvents(text, keyboard_);
            StartPlayback();
        } catch (const ESetHookError&) {
            failure = kPlayHookFailed;
            throw;
        } catch (const EInvalidToken&) {
            failure = kPlayTokenError;
            throw;
        }
    });
    if (started) return kPlayStarted;
    events_.clear();
    return failure;
}

void TKeySender::StartPlayback() {
    // Reached by a text such as "^", which parses but yields no events; PlayKeySequence turns it
    // into kPlayFailed.
    if (events_.empty()) throw base::Exception("List index out of bounds (0)");
    // The cursor is set up before the hook is installed, since GetNext hands out current_ as it
    // stands.
    current_ = events_.front();
    position_ = 0;
    served_ = false;
    waited_ = 0;
    // The journal cannot carry Unicode input: such a sequence is injected from the start.
    const bool unicode = std::any_of(events_.begin(), events_.end(),
                                     [](const platform::EventMsg& event) { return event.paramL == platform::kVkPacket; });
    hooked_ = !unicode && keyboard_.SetPlaybackHook(*this);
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
    finishing_ = false;
    injecting_ = false;
    events_.clear();
    inProgress_ = false;
}

void TKeySender::FinishPlayback() {
    if (hooked_) keyboard_.RemovePlaybackHook();
    hooked_ = false;
    injecting_ = false;
    events_.clear();
    finishing_ = true;
    // A timer's turn comes after every message waiting in the queue.
    fallback_.SetInterval(1);
    fallback_.SetEnabled(true);
}

// Does not advance, so the system may ask for the same event repeatedly until it calls Skip.
// Setting served_ tells the timer that the journal works.
void TKeySender::GetNext(platform::EventMsg& event) {
    served_ = true;
    event = current_;
}

void TKeySender::Skip() {
    ++position_;
    if (position_ < events_.size())
        current_ = events_[position_];
    else
        FinishPlayback();
}

void TKeySender::Cancelled() { StopPlayback(); }

// Drives the hook procedure's own steps and hands each event to SendInput, in list order.
void TKeySender::FallbackTimer() {
    if (finishing_) {
        StopPlayback();
        return;
    }
    if (!inProgress_ || served_) {
        fallback_.SetEnabled(false);
        return;
    }
    const bool ran = base::RunQuietly([&] {
        if (injecting_) {
            InjectEvents();
            return;
        }
        if (hooked_) keyboard_.RemovePlaybackHook();
        hooked_ = false;
        if (waited_ < kModifierWaitLimit && keyboard_.ModifierKeysDown()) {
            waited_ += kModifierPoll;
            fallback_.SetInterval(kModifierPoll);
            return;
        }
        InjectEvents();
    });
    if (!ran) StopPlayback();  // a failed playback types nothing more and leaves the way free
}

// SendInput says neither that the window's process is above ours nor what it dropped: the
// target is looked at first, and the count the system took is held against the events given.
void TKeySender::InjectEvents() {
    if (!injecting_) {
        const platform::KeyTarget target = keyboard_.ForegroundTarget();
        if (target.higherIntegrity) {
            TellUndelivered(kElevatedTargetText, target.title);
            FinishPlayback();
            return;
        }
        injecting_ = true;
        taken_ = 0;
        fallback_.SetInterval(kInjectPace);
    }
    const std::size_t end = std::min(position_ + kInjectBatch, events_.size());
    std::vector<platform::EventMsg> batch(events_.begin() + static_cast<std::ptrdiff_t>(position_),
                                          events_.begin() + static_cast<std::ptrdiff_t>(end));
    const unsigned taken = keyboard_.SendInput(batch);
    taken_ += std::min<std::size_t>(taken, batch.size());
    position_ = end;
    if (taken >= batch.size() && position_ < events_.size()) return;  // the next batch at the next tick
    const std::size_t given = events_.size();
    FinishPlayback();
    // What the system would not take now it will not take a moment later either.
    if (taken < batch.size()) {
        std::string text = kShortInputText;
        text.replace(text.find("%1"), 2, std::to_string(taken_));
        text.replace(text.find("%2"), 2, std::to_string(given));
        TellUndelivered(std::move(text), keyboard_.ForegroundTarget().title);
    }
}

void TKeySender::TellUndelivered(std::string text, const std::string& title) {
    // A title of another program's may hold what the program's texts do not.
    std::string shown = shared::Cp1251ToUtf8(shared::Utf8ToCp1251(title));
    if (shown.empty()) shown = kUntitledWindow;
    text.replace(text.find("%s"), 2, shown);
    if (OnUndelivered) OnUndelivered(kKeysNotTypedTitle, text);
}

}  // namespace hotkeys

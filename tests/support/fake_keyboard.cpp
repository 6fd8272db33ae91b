#include "fake_keyboard.h"

#include <algorithm>
#include <cctype>

namespace testing_support {

std::int16_t FakeKeyboard::VkKeyScan(char32_t character) {
    if (character == U'ф') return 0x41;  // where a Russian layout has it
    if (character > 0x7F) return -1;
    const auto c = static_cast<unsigned char>(character);
    if (c >= 'a' && c <= 'z') return static_cast<std::int16_t>(std::toupper(c));
    if (c >= 'A' && c <= 'Z') return static_cast<std::int16_t>(0x100 | c);
    if (c >= '0' && c <= '9') return static_cast<std::int16_t>(c);
    switch (c) {
        case ' ': return 0x20;
        case ',': return 0xBC;
        case '.': return 0xBE;
        case '!': return 0x131;
        case '{': return 0x1DB;
        case '}': return 0x1DD;
        case '%': return 0x135;
        case '^': return 0x136;
        case '+': return 0x1BB;
        case '~': return 0x1C0;
        case '=': return 0xBB;
        case '\\': return 0xDC;
        case ':': return 0x1BA;
        case 0x01: return 0x241;  // a character typed as Ctrl+A
        case 0x02: return 0x641;  // one typed as Ctrl+Alt+A (AltGr)
        default: return -1;
    }
}

unsigned FakeKeyboard::MapVirtualKeyA(unsigned code, unsigned mapType) {
    return mapType == platform::kMapVkToVsc ? (code * 3 + 1) & 0x7F : 0;
}

bool FakeKeyboard::SetPlaybackHook(platform::JournalPlayer& player) {
    ++hooksSet;
    if (!acceptHook) return false;
    hook = &player;
    return true;
}

void FakeKeyboard::RemovePlaybackHook() {
    if (hook) ++hooksRemoved;
    hook = nullptr;
}

unsigned FakeKeyboard::SendInput(const std::vector<platform::EventMsg>& events) {
    injected.push_back(events);
    return inputTaken ? std::min(*inputTaken, static_cast<unsigned>(events.size())) : static_cast<unsigned>(events.size());
}

std::vector<platform::EventMsg> FakeKeyboard::PlayJournal() {
    std::vector<platform::EventMsg> played;
    while (hook) {
        platform::EventMsg event;
        hook->GetNext(event);
        hook->GetNext(event);  // the system may ask more than once for the same event
        played.push_back(event);
        hook->Skip();
    }
    return played;
}

void FakeKeyboard::CancelJournal() {
    platform::JournalPlayer* player = hook;
    hook = nullptr;  // the system has removed the hook itself
    if (player) player->Cancelled();
}

}  // namespace testing_support

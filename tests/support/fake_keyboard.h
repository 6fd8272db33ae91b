#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/keyboard.h"

namespace testing_support {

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
    platform::KeyTarget ForegroundTarget() override { return foreground; }

    // What a working journal does: asks for each event and skips it until the hook is gone.
    std::vector<platform::EventMsg> PlayJournal();
    // WM_CANCELJOURNAL: the system dropped the hook.
    void CancelJournal();

    std::uint32_t tick = 1000;
    bool acceptHook = true;
    bool modifiersDown = false;
    platform::KeyTarget foreground{"Notepad", false};
    std::optional<unsigned> inputTaken;  // how many events SendInput takes; all when empty
    platform::JournalPlayer* hook = nullptr;
    int hooksSet = 0;
    int hooksRemoved = 0;
    std::vector<std::vector<platform::EventMsg>> injected;  // one entry per SendInput call
};

}  // namespace testing_support

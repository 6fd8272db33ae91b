#pragma once
// Real keys and the real mouse, through SendInput as the user's own input arrives, for the tests
// of the Win32 desktop: each waits a moment on the message loop of the executable's application
// for the input to be handled.
#include <windows.h>

#include <chrono>
#include <thread>

#include "wine/support/win32_app.h"

namespace testing_support {

inline void PumpFor(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        Win32Application().ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < end);
}

// A key pressed and released, with Shift held around it if asked.
inline void PressRealKey(WORD key, bool shift = false) {
    INPUT inputs[4]{};
    UINT count = 0;
    const auto add = [&](WORD vk, bool up) {
        inputs[count].type = INPUT_KEYBOARD;
        inputs[count].ki.wVk = vk;
        inputs[count].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        ++count;
    };
    if (shift) add(VK_SHIFT, false);
    add(key, false);
    add(key, true);
    if (shift) add(VK_SHIFT, true);
    SendInput(count, inputs, sizeof(INPUT));
    PumpFor(80);
}

// A left click in the middle of a window.
inline void ClickRealMouse(HWND window) {
    RECT box{};
    GetWindowRect(window, &box);
    SetCursorPos((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    INPUT inputs[2]{};
    for (INPUT& input : inputs) input.type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    PumpFor(80);
}

}  // namespace testing_support

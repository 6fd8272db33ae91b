#pragma once
// The program's start, in its order: title, main window (with the single-instance check),
// its creation steps, the hidden hotkey editor, then the message loop.
#include "platform/system.h"
#include "ui/application.h"

namespace shell {

inline constexpr const char* kApplicationTitle = "Dalvoren";

int RunProgram(ui::Application& app, platform::System& system);

}  // namespace shell

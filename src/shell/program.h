#pragma once
// The program's start, in its order: title, main window (with the single-instance check),
// its creation steps, the hidden hotkey editor, then the message loop.
#include <functional>
#include <string_view>

#include "platform/system.h"
#include "ui/application.h"

namespace shell {

inline constexpr const char* kApplicationTitle = "Dalvoren";

// Told the name of each milestone of the start, for a caller that times them.
using StartMark = std::function<void(std::string_view milestone)>;

int RunProgram(ui::Application& app, platform::System& system, const StartMark& mark = {});

}  // namespace shell

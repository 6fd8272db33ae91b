#pragma once
// The main window's creation steps: run once each, in order. The first error is shown in the
// application's error box and the remaining steps are skipped; the start goes on.
#include <functional>
#include <span>

#include "ui/application.h"

namespace shell {

using CreationStep = std::function<void()>;

// Returns how many steps completed.
std::size_t RunCreationSteps(ui::Application& app, std::span<const CreationStep> steps);

}  // namespace shell

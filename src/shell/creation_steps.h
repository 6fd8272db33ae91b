#pragma once
// The main window's creation steps: run once each, in order. The first error is shown in the
// application's error box and the remaining steps are skipped; the start goes on.
#include <functional>
#include <span>
#include <string>

#include "ui/application.h"

namespace shell {

struct CreationStep {
    std::string name;
    std::function<void()> run;
};

// Returns how many steps completed.
std::size_t RunCreationSteps(ui::Application& app, std::span<const CreationStep> steps);

}  // namespace shell

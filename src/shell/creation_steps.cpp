/*
 * Runs all steps inside one Dispatch and counts each only after it returns, leaving out a throwing
 * one.
 */
#include "creation_steps.h"

#include <exception>

namespace shell {

std::size_t RunCreationSteps(ui::Application& app, std::span<const CreationStep> steps) {
    std::size_t done = 0;
    app.Dispatch([&] {
        for (const CreationStep& step : steps) {
            step();
            ++done;
        }
    });
    return done;
}

}  // namespace shell

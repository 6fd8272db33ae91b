#pragma once
// The one place where an error ends without the error box. The hotkey machinery acts on keys
// pressed over any program, from window and hook procedures no error may cross: a failed
// hotkey action or key playback does nothing, and no box opens over another program's window.
// Everything else reports through the kit's error boundary (ui::Application::Dispatch).
namespace base {

// Runs the action; false when it raised, and what it raised is dropped.
template <typename Action>
bool RunQuietly(Action&& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace base

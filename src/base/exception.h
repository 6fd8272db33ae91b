#pragma once
// The one base of every error the program raises. The text is UTF-8 and is what the
// application's error box shows.
#include <stdexcept>
#include <string>

namespace base {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// Misuse of a window or control, such as a modal show of a window that is already visible.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

inline constexpr const char* kCannotShowModal = "Cannot make a visible window modal";

}  // namespace base

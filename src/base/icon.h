#pragma once
// A move-only owner of a native icon. Nothing above the Win32 backend looks inside: whoever
// made the icon (the backend, the system seam, a test) supplies how to release it, so an icon
// that passes from the system seam to an image, or an image that gets a new icon, is released
// exactly once.
#include <utility>

namespace base {

class IconOwner {
public:
    using Release = void (*)(void* native);

    IconOwner() = default;
    IconOwner(void* native, Release release) : native_(native), release_(release) {}
    IconOwner(const IconOwner&) = delete;
    IconOwner& operator=(const IconOwner&) = delete;
    IconOwner(IconOwner&& other) noexcept
        : native_(std::exchange(other.native_, nullptr)), release_(std::exchange(other.release_, nullptr)) {}
    IconOwner& operator=(IconOwner&& other) noexcept {
        if (this != &other) {
            Reset();
            native_ = std::exchange(other.native_, nullptr);
            release_ = std::exchange(other.release_, nullptr);
        }
        return *this;
    }
    ~IconOwner() { Reset(); }

    void Reset() {
        if (native_ && release_) release_(native_);
        native_ = nullptr;
        release_ = nullptr;
    }
    void* Native() const { return native_; }
    bool Empty() const { return native_ == nullptr; }
    explicit operator bool() const { return !Empty(); }

private:
    void* native_ = nullptr;
    Release release_ = nullptr;
};

}  // namespace base

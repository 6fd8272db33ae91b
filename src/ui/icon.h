#pragma once
// A move-only owner of a native icon. The kit never looks inside: the backend (or a test)
// that made the icon supplies how to release it, so an image that gets a new icon
// releases the old one exactly once.
#include <utility>

namespace ui {

class Icon {
public:
    using Release = void (*)(void* native);

    Icon() = default;
    Icon(void* native, Release release) : native_(native), release_(release) {}
    Icon(const Icon&) = delete;
    Icon& operator=(const Icon&) = delete;
    Icon(Icon&& other) noexcept
        : native_(std::exchange(other.native_, nullptr)),
          release_(std::exchange(other.release_, nullptr)),
          width_(std::exchange(other.width_, 0)),
          height_(std::exchange(other.height_, 0)) {}
    Icon& operator=(Icon&& other) noexcept {
        if (this != &other) {
            Reset();
            native_ = std::exchange(other.native_, nullptr);
            release_ = std::exchange(other.release_, nullptr);
            width_ = std::exchange(other.width_, 0);
            height_ = std::exchange(other.height_, 0);
        }
        return *this;
    }
    ~Icon() { Reset(); }

    void Reset() {
        if (native_ && release_) release_(native_);
        native_ = nullptr;
        release_ = nullptr;
        width_ = height_ = 0;
    }
    void* Native() const { return native_; }
    bool Empty() const { return native_ == nullptr; }
    explicit operator bool() const { return !Empty(); }

    // The picture's size as the backend measured it at its first drawing, 0 before: an icon
    // never changes, and measuring one costs more than drawing it (a list draws the same icons
    // at every repaint).
    int MeasuredWidth() const { return width_; }
    int MeasuredHeight() const { return height_; }
    void SetMeasuredSize(int width, int height) const {
        width_ = width;
        height_ = height;
    }

private:
    void* native_ = nullptr;
    Release release_ = nullptr;
    mutable int width_ = 0;
    mutable int height_ = 0;
};

}  // namespace ui

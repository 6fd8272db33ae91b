#pragma once
// The kit's icons: the base's move-only owner, taken over from the system seam as it is.
#include <utility>

#include "base/icon.h"

namespace ui {

class Icon : public base::IconOwner {
public:
    using IconOwner::IconOwner;
    Icon() = default;
    Icon(base::IconOwner&& owner) noexcept : IconOwner(std::move(owner)) {}  // implicit: an extracted icon is taken as it is
    Icon(Icon&& other) noexcept
        : IconOwner(std::move(other)), width_(std::exchange(other.width_, 0)), height_(std::exchange(other.height_, 0)) {}
    Icon& operator=(Icon&& other) noexcept {
        if (this != &other) {
            IconOwner::operator=(std::move(other));
            width_ = std::exchange(other.width_, 0);
            height_ = std::exchange(other.height_, 0);
        }
        return *this;
    }

    void Reset() {
        IconOwner::Reset();
        width_ = height_ = 0;
    }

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
    mutable int width_ = 0;
    mutable int height_ = 0;
};

}  // namespace ui

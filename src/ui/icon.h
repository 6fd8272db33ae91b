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
};

}  // namespace ui

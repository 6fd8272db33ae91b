/*
 * Keeps a slider's range, position and step sizes consistent and names the property to refresh
 * after each real change. The bound setters all end in SetRange, which fits the position to the
 * new range, and both ways of moving the thumb share Clamped.
 */
#include "track_bar.h"

#include <algorithm>

namespace ui {

// With a range of 0 to 10, a minimum of 15 becomes SetRange(15, 15).
void TrackBar::SetMin(int value) { SetRange(value, std::max(value, max_)); }

void TrackBar::SetMax(int value) { SetRange(std::min(value, min_), value); }

void TrackBar::SetRange(int min, int max) {
    if (max < min) max = min;
    if (min == min_ && max == max_) return;
    min_ = min;
    max_ = max;
    // Both bounds must be stored first, because Clamped reads them.
    position_ = Clamped(position_);
    Changed(Property::Position);
}

void TrackBar::SetPosition(int position) {
    position = Clamped(position);
    if (position == position_) return;
    position_ = position;
    Changed(Property::Position);
}

void TrackBar::SetPageSize(int size) {
    if (size == pageSize_) return;
    pageSize_ = size;
    Changed(Property::Style);
}

void TrackBar::SetLineSize(int size) {
    if (size == lineSize_) return;
    lineSize_ = size;
    Changed(Property::Style);
}

void TrackBar::SetFrequency(int frequency) {
    frequency = std::max(frequency, 0);
    if (frequency == frequency_) return;
    frequency_ = frequency;
    Changed(Property::Style);
}

void TrackBar::MoveByUser(int position) {
    position = Clamped(position);
    if (position == position_) return;
    position_ = position;
    Changed(Property::Position);
    if (OnChange) Dispatch(OnChange);
}

int TrackBar::Clamped(int position) const { return std::clamp(position, min_, max_); }

}  // namespace ui

#pragma once
// A horizontal slider with tick marks below. Its change event runs only when the user moves
// it; a position set by the program is kept within the range and raises nothing.
#include "control.h"

namespace ui {

class TrackBar : public Control {
public:
    std::unique_ptr<ControlPeer> CreatePeer(PeerFactory& peers) override { return peers.CreatePeer(*this); }
    using Control::Control;

    int Min() const { return min_; }
    int Max() const { return max_; }
    // A bound set past the other one moves the other one with it.
    void SetMin(int value);
    void SetMax(int value);
    void SetRange(int min, int max);
    int Position() const { return position_; }
    void SetPosition(int position);
    // The step of PageUp/PageDown and of a click beside the thumb.
    int PageSize() const { return pageSize_; }
    void SetPageSize(int size);
    // The step of the arrow keys.
    int LineSize() const { return lineSize_; }
    void SetLineSize(int size);
    // A tick mark every this many units; 0 marks the ends only.
    int Frequency() const { return frequency_; }
    void SetFrequency(int frequency);
    bool CanFocus() const override { return true; }

    NotifyEvent OnChange;

    // The user moves the thumb (keys, a click beside it, a drag): the position is kept within
    // the range, and OnChange runs when it changed.
    void MoveByUser(int position);

private:
    int Clamped(int position) const;

    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int pageSize_ = 2;
    int lineSize_ = 1;
    int frequency_ = 1;
};

}  // namespace ui

#pragma once
// The gauge control of the memory gauges.
#include "ui/control.h"

namespace monitors {

class TMyGauges : public ui::Control {
public:
    using ui::Control::Control;
};

}  // namespace monitors

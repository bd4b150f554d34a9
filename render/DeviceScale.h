// How centimetres become device units: one factor per axis and, for printers, per font point.
#pragma once

#include "common/Real6.h"

namespace vg {

struct DeviceScale {
    Real6 xScale;    // device units per centimetre, horizontal
    Real6 yScale;    // device units per centimetre, vertical
    Real6 fontScale; // printers only: device units per point of font size
};

} // namespace vg

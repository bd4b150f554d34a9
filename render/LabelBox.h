// Where one label lies on the device, and its inner margin.
#pragma once

#include "common/Real6.h"

namespace vg {

// On a printer the edges and insets are fractional device units, truncated only when they are
// handed to a drawing call. In the preview they are whole pixels: left and top are the label's
// corner (L, T), right and bottom are L + PW and T + PH.
struct LabelBox {
    Real6 left, top, right, bottom;
    Real6 dx, dy;  // inset, horizontal and vertical
    int textY = 0; // top of the next text line; DrawLabel runs its own copy from the top
};

} // namespace vg

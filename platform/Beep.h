// The warning beep for an action that is not possible at the moment.
#pragma once

namespace vg {

void Beep();

} // namespace vg

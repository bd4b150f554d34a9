// Platform-internal: the QFont behind a realised font, for the platform's own .cpp files.
#pragma once

#include "platform/DeviceContext.h"

class QFont;

namespace vg {

const QFont& QFontOf(const DeviceContext::FontFace& face);
const TextMetrics& MetricsOf(const DeviceContext::FontFace& face);

} // namespace vg

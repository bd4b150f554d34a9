// Reading and showing the label size fields of the format dialogs.
#include "editing/LabelSizeInput.h"

#include "platform/ParseDecimal.h"

#include <cstdio>

namespace vg::LabelSizeInput {

std::string Format(double cm)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%4.2f", cm);
    return buffer;
}

std::optional<LabelSize> Check(const std::string& width, const std::string& length)
{
    const std::optional<double> w = ParseDecimal(width);
    if (!w || !(*w > 0) || *w > maxWidthCm)
        return std::nullopt;
    const std::optional<double> l = ParseDecimal(length);
    if (!l || !(*l > 0) || *l > maxLengthCm)
        return std::nullopt;
    return LabelSize{*w, *l};
}

} // namespace vg::LabelSizeInput

// Reading and showing the label size fields of the format dialogs.
#include "editing/LabelSizeInput.h"

#include "platform/ParseDecimal.h"

#include <charconv>

namespace vg::LabelSizeInput {

std::string Format(double cm)
{
    // Always with a point, whatever the C locale says: the same text is read back on OK.
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, cm, std::chars_format::fixed, 2);
    std::string text = ec == std::errc() ? std::string(buffer, end) : std::string("0.00");
    if (text.size() < 4)
        text.insert(0, 4 - text.size(), ' ');
    return text;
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

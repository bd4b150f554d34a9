// Width and length of a label as the format dialogs show and read them.
#pragma once

#include <optional>
#include <string>

namespace vg {

struct LabelSize {
    double widthCm = 0;
    double lengthCm = 0;
};

namespace LabelSizeInput {
inline constexpr double maxWidthCm = 20;
inline constexpr double maxLengthCm = 25;
inline constexpr const char* errorText = "Falsche oder unvollständige Eingaben.";
inline constexpr const char* errorCaption = "Fehler";

// Two decimals, right-aligned in at least four characters: "4.80", "10.50".
std::string Format(double cm);

// Reads both whole texts (a point as the decimal separator, leading blanks allowed). Nothing
// unless 0 < width <= 20 and 0 < length <= 25.
std::optional<LabelSize> Check(const std::string& width, const std::string& length);
} // namespace LabelSizeInput

} // namespace vg

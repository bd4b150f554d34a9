// Reads a number typed into a dialog: a point as the decimal separator whatever the desktop's
// locale, leading blanks allowed, nothing else around it.
#pragma once

#include <optional>
#include <string_view>

namespace vg {

// Accepts blanks, an optional sign, digits with an optional point and fraction, and an
// optional exponent ("1e3", "2.5E-1"). Refuses an empty text, a comma, trailing blanks or any
// other character.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace vg

// Reading numbers from typed text and from stored fields: leading blanks, "." as the point,
// and the whole text must be the number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vg {

// Optional sign, digits with an optional fraction, an optional exponent.
std::optional<double> ParseRealText(std::string_view text);
// Optional sign and digits.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

} // namespace vg

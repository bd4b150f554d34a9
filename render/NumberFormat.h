// The text of a number series value as a "£" placeholder shows it.
#pragma once

#include "common/Real6.h"

#include <cstdint>
#include <string>

namespace vg {

inline constexpr std::uint8_t noZeroPadding = 100;

// Fixed point with `decimals` places, the integer part padded on the left with "0" to `digits`
// characters (the minus sign counts and stays behind the zeros; 100 means no padding), cut to
// 15 characters. Halfway values round away from zero.
std::string FormatNumber(Real6 value, std::uint8_t digits, std::uint8_t decimals);

} // namespace vg

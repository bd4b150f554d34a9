#include "render/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vg {

namespace {

constexpr std::size_t maxNumberText = 15;

// A Real6 holds about eleven significant decimal digits safely (its fraction has 39 bits).
// Rounding to `decimals` places is done on those digits, so that a value typed as 2.675 shows
// 2.68 and sums such as 0.1 + 0.2 show what was meant rather than the binary remainder. Whole
// numbers below 10^15 (Real6 holds them exactly up to 2^40) are taken as they are.
std::string FixedPoint(double value, int decimals)
{
    const double magnitude = std::fabs(value);
    std::int64_t mantissa = 0; // magnitude = mantissa * 10^power
    int power = 0;
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        mantissa = static_cast<std::int64_t>(magnitude);
    } else {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.10e", magnitude);
        std::string digits;
        const char* p = buffer;
        for (; *p != 'e' && *p != '\0'; ++p) {
            if (*p >= '0' && *p <= '9')
                digits += *p;
        }
        mantissa = std::strtoll(digits.c_str(), nullptr, 10);
        power = (*p == 'e' ? std::atoi(p + 1) : 0) - 10;
    }

    // The value times 10^decimals, rounded half away from zero, as a string of digits.
    std::string scaled;
    const int shift = power + decimals;
    if (mantissa == 0 || -shift > 18) {
        scaled = "0";
    } else if (shift >= 0) {
        scaled = std::to_string(mantissa) + std::string(static_cast<std::size_t>(shift), '0');
    } else {
        std::int64_t divisor = 1;
        for (int k = 0; k < -shift; ++k)
            divisor *= 10;
        scaled = std::to_string(mantissa / divisor + (mantissa % divisor >= divisor / 2 ? 1 : 0));
    }

    const bool isZero = scaled.find_first_not_of('0') == std::string::npos;
    if (scaled.size() < static_cast<std::size_t>(decimals) + 1)
        scaled.insert(0, static_cast<std::size_t>(decimals) + 1 - scaled.size(), '0');
    if (decimals > 0)
        scaled.insert(scaled.size() - static_cast<std::size_t>(decimals), ".");
    // No "-0": a negative value that rounds to zero shows as zero.
    if (value < 0.0 && !isZero)
        scaled.insert(0, "-");
    return scaled;
}

} // namespace

std::string FormatNumber(Real6 value, std::uint8_t digits, std::uint8_t decimals)
{
    std::string text = FixedPoint(value.ToDouble(), decimals);
    if (digits != noZeroPadding) {
        const std::size_t point = decimals > 0 ? text.find('.') : std::string::npos;
        const std::size_t integerLength = point == std::string::npos ? text.size() : point;
        if (integerLength < digits)
            text.insert(0, digits - integerLength, '0');
    }
    if (text.size() > maxNumberText)
        text.resize(maxNumberText);
    return text;
}

} // namespace vg

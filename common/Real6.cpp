#include "common/Real6.h"

#include <cmath>
#include <cstring>

namespace vg {

namespace {
constexpr int bias = 129;
constexpr int fractionBits = 39;
constexpr std::uint64_t fractionLimit = std::uint64_t{1} << fractionBits;

Real6 Encode(bool negative, int exponent, std::uint64_t fraction)
{
    Real6::Bytes b{};
    b[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) {
        b[i] = static_cast<std::uint8_t>(fraction & 0xFF);
        fraction >>= 8;
    }
    if (negative)
        b[5] |= 0x80;
    return Real6::FromBytes(b);
}
} // namespace

Real6 Real6::FromDouble(double value)
{
    if (std::isnan(value) || value == 0.0)
        return Real6{};
    const bool negative = value < 0;
    if (std::isinf(value))
        return Encode(negative, 255, fractionLimit - 1);

    int exp2 = 0;
    const double mantissa = std::frexp(std::fabs(value), &exp2); // in [0.5, 1)
    int exponent = exp2 - 1 + bias;                              // value = 1.f * 2^(exp2-1)
    // Drops the leading 1, which is not stored. For 3.0, frexp gives 0.75 and exp2 = 2, so the
    // exponent is 130 and scaled is 0.5 * 2^39.
    double scaled = (mantissa * 2.0 - 1.0) * static_cast<double>(fractionLimit);
    std::uint64_t fraction = static_cast<std::uint64_t>(std::llround(scaled));
    // Rounding can carry the fraction up to 2^39, which means 2.0 rather than 1.f. That is 1.0
    // with the next exponent, so this must come before the range check.
    if (fraction >= fractionLimit) {
        fraction = 0;
        ++exponent;
    }
    if (exponent > 255)
        return Encode(negative, 255, fractionLimit - 1);
    if (exponent < 1) {
        // Below the smallest normal value: round to it or to zero.
        const double smallest = std::ldexp(1.0, 1 - bias);
        return std::fabs(value) >= smallest / 2 ? Encode(negative, 1, 0) : Real6{};
    }
    return Encode(negative, exponent, fraction);
}

bool Real6::Fits(double value)
{
    if (std::isnan(value) || value == 0.0)
        return true;
    if (std::isinf(value))
        return false;
    // Tighter than FromDouble: a value just outside the limits does not fit, even if it would
    // round to the largest or smallest number.
    const double largest = std::ldexp(2.0 - std::ldexp(1.0, -fractionBits), 255 - bias);
    const double smallest = std::ldexp(1.0, 1 - bias);
    const double magnitude = std::fabs(value);
    return magnitude <= largest && magnitude >= smallest;
}

Real6 Real6::FromBytes(const std::uint8_t* bytes)
{
    Bytes b;
    std::memcpy(b.data(), bytes, size);
    return FromBytes(b);
}

double Real6::ToDouble() const
{
    if (bytes_[0] == 0)
        return 0.0;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i)
        fraction = (fraction << 8) | (i == 5 ? (bytes_[i] & 0x7F) : bytes_[i]);
    const double mantissa =
        1.0 + static_cast<double>(fraction) / static_cast<double>(fractionLimit);
    const double magnitude = std::ldexp(mantissa, bytes_[0] - bias);
    return (bytes_[5] & 0x80) ? -magnitude : magnitude;
}

void Real6::WriteTo(std::uint8_t* out) const
{
    std::memcpy(out, bytes_.data(), size);
}

bool operator==(const Real6& a, const Real6& b)
{
    // Every encoding with exponent 0 is the value 0, whatever the other bytes hold.
    if (a.bytes_[0] == 0 || b.bytes_[0] == 0)
        return a.bytes_[0] == b.bytes_[0];
    // A nonzero number has just one encoding, so equal bytes mean equal values.
    return a.bytes_ == b.bytes_;
}

} // namespace vg

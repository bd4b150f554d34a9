// The 6-byte real number that every length is kept in, in memory and in files.
#pragma once

#include <array>
#include <cstdint>

namespace vg {

// Byte 0 is the exponent biased by 129 (0 means the value 0), bytes 1..5 the 39-bit fraction,
// least significant byte first, with an implicit leading 1; bit 7 of byte 5 is the sign.
class Real6 {
public:
    static constexpr int size = 6;
    using Bytes = std::array<std::uint8_t, size>;

    constexpr Real6() = default;

    // Rounds to the nearest Real6. Values beyond the format's range saturate to the largest
    // magnitude, values too small for it become 0, and NaN becomes 0.
    static Real6 FromDouble(double value);
    static Real6 FromBytes(const std::uint8_t* bytes);
    static constexpr Real6 FromBytes(const Bytes& bytes)
    {
        Real6 r;
        r.bytes_ = bytes;
        return r;
    }
    // Whether a double lies inside the format's range (0 and NaN count as fitting).
    static bool Fits(double value);

    double ToDouble() const;
    const Bytes& bytes() const { return bytes_; }
    void WriteTo(std::uint8_t* out) const;
    bool IsZero() const { return bytes_[0] == 0; }

    friend bool operator==(const Real6& a, const Real6& b);

private:
    Bytes bytes_{};
};

} // namespace vg

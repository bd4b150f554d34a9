// A colour as drawing calls take it: red, green and blue, 0..255 each.
#pragma once

#include <cstdint>

namespace vg {

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

constexpr Colour RgbColour(int red, int green, int blue)
{
    return Colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                  static_cast<std::uint8_t>(blue)};
}

inline constexpr Colour blackColour{0, 0, 0};
inline constexpr Colour whiteColour{255, 255, 255};

} // namespace vg

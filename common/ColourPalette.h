// The 12 colours that every colour index of a label refers to.
#pragma once

#include <array>
#include <cstdint>

namespace vg {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace ColourPalette {
inline constexpr int count = 12;
inline constexpr std::array<Rgb, count> colours = {{
    {0, 0, 0},       // black
    {255, 0, 0},     // red
    {0, 0, 255},     // blue
    {0, 128, 0},     // green
    {255, 255, 0},   // yellow
    {128, 0, 128},   // purple
    {0, 255, 255},   // cyan
    {0, 255, 0},     // lime
    {128, 128, 128}, // grey
    {128, 0, 0},     // maroon
    {0, 0, 128},     // navy
    {128, 128, 0},   // olive
}};

inline constexpr bool IsValid(int index)
{
    return index >= 0 && index < count;
}
} // namespace ColourPalette

} // namespace vg

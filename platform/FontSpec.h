// What a font is asked for by: height, weight, slant, underline, character set, pitch and face.
#pragma once

#include <cstdint>
#include <string>

namespace vg {

// Pitch (low two bits) and family (bits 4..7) of pitchAndFamily.
inline constexpr std::uint8_t defaultPitch = 0x00, fixedPitch = 0x01, variablePitch = 0x02;
inline constexpr std::uint8_t ffDontCare = 0x00, ffRoman = 0x10, ffSwiss = 0x20, ffModern = 0x30,
                              ffScript = 0x40, ffDecorative = 0x50;

struct FontSpec {
    // Device units. Positive: cell height (ascent + descent). Negative: character height
    // (the em size). 0: a default height.
    int height = 0;
    int weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string faceName; // UTF-8

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// The metrics of a selected font, in device units.
struct TextMetrics {
    int tmHeight = 0; // tmAscent + tmDescent
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0; // tmHeight less the character height
    int tmExternalLeading = 0; // extra space the font asks for between lines
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 400;
    bool tmItalic = false;
    bool tmUnderlined = false;
    std::uint8_t tmPitchAndFamily = 0;
    std::uint8_t tmCharSet = 0;
};

} // namespace vg

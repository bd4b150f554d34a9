// Handles of pens, brushes and fonts, valid in every device context until deleted.
#pragma once

#include <cstdint>

namespace vg {

enum class GdiObjectKind { None, Pen, Brush, Font };

// A handle; the zero handle is no object. Handles are never reused after deletion.
struct GdiObject {
    std::uint32_t id = 0;
    constexpr bool IsNull() const { return id == 0; }
    constexpr explicit operator bool() const { return id != 0; }
    friend constexpr bool operator==(const GdiObject&, const GdiObject&) = default;
};

// The objects that always exist and that DeleteObject leaves alone.
enum class StockObject {
    WhiteBrush,
    LightGrayBrush, // 192, 192, 192
    GrayBrush,      // 128, 128, 128
    BlackBrush,
    NullBrush, // fills nothing
    WhitePen,
    BlackPen, // one unit wide
    NullPen,  // draws no outline
    SystemFont,
    AnsiVarFont,
};

} // namespace vg

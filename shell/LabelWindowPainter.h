// Draws the label window's content: the centimetre rulers and, while a label is open, the label.
#pragma once

namespace vg {

class Bitmap;
class DeviceContext;
struct LabelDocument;
struct LabelState;

// Window geometry in pixels, before scrolling.
namespace LabelWindowGeometry {
inline constexpr int labelLeft = 35;                 // L
inline constexpr int labelTop = 23;                  // T
inline constexpr int rulerRight = 35 + 28 * 20 + 1;  // 596
inline constexpr int rulerBottom = 23 + 29 * 25 + 1; // 749
} // namespace LabelWindowGeometry

// The label rectangle's width and height in pixels: round(cm x scale) + 1.
int LabelPixelWidth(const LabelDocument& label, const LabelState& state);
int LabelPixelHeight(const LabelDocument& label, const LabelState& state);

// Paints in the device context as it is handed over (the caller has set the scroll origin).
// picture is the label's loaded picture, or null when it has none.
void PaintLabelWindow(DeviceContext& dc, const LabelDocument& label, const LabelState& state,
                      const Bitmap* picture);

} // namespace vg

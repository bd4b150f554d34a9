// Draws one label of the current document on a device context: border, picture, then the lines
// with their placeholders filled. Used by the print job (printer units) and the preview (pixels).
#pragma once

#include "platform/Colour.h"
#include "platform/FontSpec.h"
#include "platform/GdiObject.h"
#include "render/DeviceScale.h"
#include "render/LabelBox.h"
#include "render/PlaceholderExpansion.h"

namespace vg {

class Bitmap;
class DeviceContext;

// What the caller hands in beside the label and its counters.
struct RenderOptions {
    // The picture drawn when the label has one: the loaded bitmap (preview) or the copy the
    // print job prepared once for the job. Null draws no picture.
    const Bitmap* picture = nullptr;
    // Print mode only: off draws border, text and every entry in black.
    bool printColours = true;
};

// A printer page of w x h device units taken as 21 x 30 cm (30 x 21 cm when w > h).
DeviceScale ComputePrintScale(int pageWidth, int pageHeight);
// The screen scale, 28 x 29 pixels per centimetre; font sizes stay unscaled.
DeviceScale PreviewScale();

// The box of a printed label whose top left corner the print job has placed at (left, top).
LabelBox PrintLabelBox(Real6 left, Real6 top, const LabelDocument& label, const DeviceScale& scale);
// The preview's box, centred on (240, 130) of the picture control, left >= 0 and top >= 20.
LabelBox PreviewLabelBox(const LabelDocument& label);

// Draws border, picture and lines in this order, asking the expansion for each line. Leaves the
// device context with the pen and font it had and with a transparent background.
void DrawLabel(DeviceContext& dc, ExpansionMode mode, const LabelBox& box, const DeviceScale& scale,
               ExpansionState& state, const ExpansionSources& sources,
               const RenderOptions& options = {});

// The palette colour of index; an index outside the palette gives previous, the colour chosen
// last.
Colour PaletteColour(int index, Colour previous = blackColour);

// The font of a line style: cell height trunc(fontSize x fontScale) on a printer, fontSize
// pixels in the preview; weight 700 when bold.
FontSpec LineFontSpec(const LineStyle& style, ExpansionMode mode, const DeviceScale& scale);
// Creates the font of line (1..100) in dc; the caller selects it and deletes it after the line.
GdiObject LineFont(DeviceContext& dc, const LabelDocument& label, int line, ExpansionMode mode,
                   const DeviceScale& scale);

} // namespace vg

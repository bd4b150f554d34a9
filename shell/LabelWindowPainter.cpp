// Rulers and label of the label window, drawn to the screen scale of 28 x 29 pixels/cm: border,
// picture and the stored lines, placeholders as typed.
#include "shell/LabelWindowPainter.h"

#include "common/Cp1252.h"
#include "document/LabelDocument.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "render/LabelRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vg {

namespace {

using namespace LabelWindowGeometry;

// Paints the label window from back to front: rulers first, then, for an open label, the border
// with its white fill, the picture and the text lines. Each layer covers the one before, so the
// order matters. The label's pixel size is worked out once per paint and passed to all three label
// painters, which inset their content by border style. Coordinates are absolute window pixels,
// counted from labelLeft and labelTop.
constexpr int pixelsPerCmX = 28;
constexpr int pixelsPerCmY = 29;
constexpr int rulerCmX = 20;
constexpr int rulerCmY = 25;

void Line(DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

void PaintRulers(DeviceContext& dc)
{
    dc.TextOut(2, 0, "cm");
    for (int i = 0; i <= rulerCmX; ++i) {
        const int x = labelLeft + i * pixelsPerCmX;
        Line(dc, x, 18, x, labelTop);
        // Only even centimetres get a number. Two digits are shifted further left to sit over
        // their tick: 10 has its tick at 35 + 280 = 315 and its text at 307.
        if (i % 2 == 0)
            dc.TextOut(i > 9 ? x - 8 : x - 3, 0, std::to_string(i));
    }
    Line(dc, labelLeft, labelTop, rulerRight, labelTop);
    Line(dc, labelLeft, labelTop, labelLeft, rulerBottom);
    for (int i = 0; i <= rulerCmY; ++i) {
        const int y = labelTop + i * pixelsPerCmY;
        Line(dc, 30, y, labelLeft, y);
        if (i % 2 == 0)
            dc.TextOut(10, y - 8, std::to_string(i));
    }
}

constexpr int firstLineTop = 25;

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}
double D(const Real6& value)
{
    return value.ToDouble();
}

// Styles 2, 4, 5 and 6 keep the picture and the text further from the edge.
bool IsWideBorder(int style)
{
    // Also true for styles above 6, which are drawn without a border; PaintLines therefore adds
    // its own upper limit.
    return style == 2 || style >= 4;
}

void DrawFigure(DeviceContext& dc, bool rounded, int l, int t, int r, int b, int ellipse)
{
    if (rounded)
        dc.RoundRect(l, t, r, b, ellipse, ellipse);
    else
        dc.Rectangle(l, t, r, b);
}

void PaintBorder(DeviceContext& dc, const LabelDocument& label, int pw, int ph)
{
    const int style = label.borderStyle;
    const int l = labelLeft, t = labelTop;
    if (style == 0 || style > 6) {
        // No border: the label's edge, the edge pixel included, with the default pen.
        const GdiObject oldPen =
            dc.SelectObject(DeviceContext::GetStockObject(StockObject::BlackPen));
        const GdiObject oldBrush =
            dc.SelectObject(DeviceContext::GetStockObject(StockObject::WhiteBrush));
        dc.Rectangle(l, t, l + pw, t + ph);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
        return;
    }
    // Indexed by style. Style 0 and those above 6 have already returned, so entry 0 is a filler
    // and 6 is the last index used.
    static constexpr int penWidths[] = {0, 3, 2, 3, 2, 5, 5};
    const GdiObject pen = dc.CreatePen(penWidths[style], PaletteColour(label.borderColour));
    const GdiObject oldPen = dc.SelectObject(pen);
    const GdiObject oldBrush =
        dc.SelectObject(DeviceContext::GetStockObject(StockObject::WhiteBrush));
    const bool rounded = style == 3 || style == 4 || style == 6;
    switch (style) {
    case 1:
    case 3:
        // The inset makes room for the pen: 3 pixels wide and centred on l + 1, it covers l to l +
        // 2 and stays within the label.
        DrawFigure(dc, rounded, l + 1, t + 1, l + pw - 1, t + ph - 1, 9);
        break;
    case 2:
    case 4:
        DrawFigure(dc, rounded, l + 1, t + 1, l + pw, t + ph, 9);
        DrawFigure(dc, rounded, l + 4, t + 4, l + pw - 3, t + ph - 3, 8);
        break;
    default: // 5, 6
        DrawFigure(dc, rounded, l + 2, t + 2, l + pw - 2, t + ph - 2, 9);
        break;
    }
    // The old objects go back first, because a pen must not be deleted while it is still selected.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.DeleteObject(pen);
}

void PaintPicture(DeviceContext& dc, const LabelDocument& label, const LabelState& state,
                  const Bitmap& picture, int pw, int ph)
{
    const BitmapPlacement& b = label.bitmap;
    const double xs = D(state.screenScaleX), ys = D(state.screenScaleY);
    const double bw = D(b.widthCm), bh = D(b.lengthCm), x = D(b.xCm), y = D(b.yCm);
    const double width = D(label.widthCm), length = D(label.lengthCm);
    const int sizeW = Round(bw * xs), sizeH = Round(bh * ys);

    // Offset from the label's corner and size, by position.
    const int mode = (b.position + 1) / 2;
    int x0 = 0, y0 = 0, w = sizeW, h = sizeH;
    // Positions come in pairs: 1 and 2 give mode 1, 3 and 4 give mode 2, up to 11 and 12 for mode
    // 6. Other values, such as 0, leave through the default, which also keeps the index into wide
    // within its six entries.
    switch (mode) {
    case 1: // background
        // Leaves the edge pixel free on both sides. With pw = 281 and no border the picture is 279
        // wide and fills 36 to 314 of a label spanning 35 to 315.
        w = pw - 2;
        h = ph - 2;
        break;
    case 2: // top left
        break;
    case 3: // bottom left
        // The 1 taken off cancels the inset of 1 added below, so without a border the picture
        // starts exactly Round(y * ys) below labelTop.
        y0 = Round(y * ys) - 1;
        break;
    case 4: // top right
        x0 = Round(x * xs) - 1;
        break;
    case 5: // bottom right
        x0 = Round(x * xs) - 1;
        y0 = Round(y * ys) - 1;
        break;
    case 6: // chosen position, cut back to the label
        x0 = Round(x * xs);
        y0 = Round(y * ys);
        // At 28 pixels/cm, a 4 cm picture at x = 8 on a 10 cm label is cut to 2 * 28 - 1 = 55
        // pixels. One starting at or beyond the edge gets a negative width and is dropped further
        // down.
        if (x + bw > width)
            w = Round((width - x) * xs) - 1;
        if (y + bh > length)
            h = Round((length - y) * ys) - 1;
        break;
    default:
        return;
    }

    // The destination keeps the picture inside the border: {left, top, width less, height less}.
    struct Inset {
        int left, top, lessW, lessH;
    };
    const int style = label.borderStyle;
    // Stays in force for style 0 and styles above 6, where only the thin edge has to be kept
    // clear.
    Inset inset{1, 1, 0, 0};
    if (style == 1 || style == 3) {
        inset = {3, 3, 4, 4};
    } else if (style >= 2 && style <= 6) {
        static constexpr Inset wide[] = {
            {5, 5, 8, 8}, // background
            {5, 5, 0, 3}, // top left
            {5, 1, 0, 4}, // bottom left
            {1, 5, 4, 3}, // top right
            {1, 1, 4, 4}, // bottom right
            {1, 1, 0, 0}, // chosen position
        };
        inset = wide[mode - 1];
    }
    const int left = labelLeft + inset.left + x0, top = labelTop + inset.top + y0;
    const int destW = w - inset.lessW, destH = h - inset.lessH;
    // A picture squeezed to nothing is left out rather than drawn mirrored.
    if (destW <= 0 || destH <= 0)
        return;
    // Fitting scales the whole bitmap into the destination; otherwise it is copied pixel for pixel
    // and whatever exceeds destW or destH is cut off.
    if (b.fitToSize)
        dc.StretchBlt(left, top, destW, destH, picture, 0, 0, picture.Width(), picture.Height());
    else
        dc.BitBlt(left, top, destW, destH, picture, 0, 0);
}

void PaintLines(DeviceContext& dc, const LabelDocument& label, int pw, int ph)
{
    const int style = label.borderStyle;
    // The limit of 6 keeps borderless styles on the narrow margins.
    const bool wide = IsWideBorder(style) && style <= 6;
    const int textLeft = wide ? 42 : (style == 1 || style == 3) ? 40 : 39;
    const int topOffset = wide ? 2 : 0;
    const int innerRight = labelLeft + pw - (wide ? 6 : 3);
    const int innerBottom = labelTop + ph - (wide ? 6 : 3);
    const DeviceScale scale = PreviewScale();

    int y = firstLineTop;
    // Keeps the 1-based index within the stored lines even if the count is out of range.
    const int lineCount = std::clamp<int>(label.lineCount, 0, maxLines);
    for (int i = 1; i <= lineCount; ++i) {
        const LabelLine& line = label.line(i);
        const GdiObject font = LineFont(dc, label, i, ExpansionMode::Preview, scale);
        const GdiObject oldFont = dc.SelectObject(font);
        const TextMetrics metrics = dc.GetTextMetrics();

        const std::string text = Cp1252::ToUtf8(line.text.view());
        Rect rect{textLeft, y + topOffset, textLeft, y + topOffset};
        dc.SetTextColor(PaletteColour(line.style.colour, dc.GetTextColor()));
        // Only measures: the empty rectangle grows to the text's size, which supplies the bottom.
        // The right side is then replaced by the inner edge, giving centred and right-aligned text
        // the full width to align in.
        dc.DrawText(text, rect, DT_SINGLELINE | DT_CALCRECT);
        // Each line advances by its own font's height, so lines of different sizes stack without
        // overlapping.
        y += metrics.tmHeight + metrics.tmExternalLeading;
        rect.right = innerRight;
        if (rect.bottom >= innerBottom)
            rect.bottom = innerBottom;
        const unsigned align = line.style.alignment == 2   ? DT_CENTER
                               : line.style.alignment == 3 ? DT_RIGHT
                                                           : DT_LEFT;
        dc.DrawText(text, rect, DT_SINGLELINE | align);

        // Deselects the line's font before it is deleted; a new one is made for every line.
        dc.SelectObject(oldFont);
        dc.DeleteObject(font);
    }
}

} // namespace

int LabelPixelWidth(const LabelDocument& label, const LabelState& state)
{
    // The extra pixel counts both edges: 10 cm at 28 pixels/cm spans offsets 0 to 280, which is
    // 281 pixels.
    return static_cast<int>(std::lround(label.widthCm.ToDouble() * state.screenScaleX.ToDouble())) +
           1;
}

int LabelPixelHeight(const LabelDocument& label, const LabelState& state)
{
    return static_cast<int>(
               std::lround(label.lengthCm.ToDouble() * state.screenScaleY.ToDouble())) +
           1;
}

void PaintLabelWindow(DeviceContext& dc, const LabelDocument& label, const LabelState& state,
                      const Bitmap* picture)
{
    // Keeps text from painting a background box over the picture; the caller's mode is put back at
    // the end.
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    PaintRulers(dc);
    if (state.labelOpen) {
        const int pw = LabelPixelWidth(label, state), ph = LabelPixelHeight(label, state);
        PaintBorder(dc, label, pw, ph);
        if (label.bitmap.present && picture && !picture->IsNull())
            PaintPicture(dc, label, state, *picture, pw, ph);
        PaintLines(dc, label, pw, ph);
    }
    dc.SetBkMode(oldMode);
}

} // namespace vg

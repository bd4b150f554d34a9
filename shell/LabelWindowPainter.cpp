// Rulers and label outline of the label window, drawn to the screen scale of 28 x 29 pixels/cm.
#include "shell/LabelWindowPainter.h"

#include "document/LabelDocument.h"
#include "platform/DeviceContext.h"

#include <cmath>
#include <string>

namespace vg {

namespace {

using namespace LabelWindowGeometry;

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

void PaintOutline(DeviceContext& dc, int width, int height)
{
    const GdiObject oldPen = dc.SelectObject(DeviceContext::GetStockObject(StockObject::BlackPen));
    const GdiObject oldBrush =
        dc.SelectObject(DeviceContext::GetStockObject(StockObject::WhiteBrush));
    dc.Rectangle(labelLeft, labelTop, labelLeft + width, labelTop + height);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

} // namespace

int LabelPixelWidth(const LabelDocument& label, const LabelState& state)
{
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
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    PaintRulers(dc);
    if (state.labelOpen)
        PaintOutline(dc, LabelPixelWidth(label, state), LabelPixelHeight(label, state));
    (void)picture; // the picture, the border styles and the lines are drawn in a later step
    dc.SetBkMode(oldMode);
}

} // namespace vg

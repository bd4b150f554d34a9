/*
 * Lets the user choose the label position at which a job starts and draws the page with that
 * position crossed out. The dialog gathers label size, border, layout and page into one input;
 * edits of the start number or the numbers box change that input and invalidate the sketch, whose
 * paint handler then draws everything anew from it. Positions count row by row from 1. The
 * caller's number is written only in CanClose.
 */
#include "render/FirstLabelChooser.h"

#include "common/ColourPalette.h"
#include "document/LabelDocument.h"
#include "platform/DeviceContext.h"
#include "render/LabelRenderer.h"
#include "render/PrintEntries.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace vg {

namespace {

int Trunc(Real6 value)
{
    return static_cast<int>(std::trunc(value.ToDouble()));
}

// A whole number above 0 from the start field.
std::optional<int> ReadPosition(const std::string& text)
{
    const std::optional<long> value = ParseWhole(text);
    // Text that is no whole number, zero, negative numbers and numbers above maxPrintLabels give
    // no position; the upper bound is tested before the cast to int.
    if (!value || *value <= 0 || *value > maxPrintLabels)
        return std::nullopt;
    return static_cast<int>(*value);
}

// The number heights of the first drawing, doubled with the sketch.
FontSpec NumberFont(double widthCm, double lengthCm)
{
    FontSpec fontSpec;
    fontSpec.faceName = "Arial";
    fontSpec.charSet = 0;
    fontSpec.pitchAndFamily = ffSwiss;
    // Both sides must exceed 2.5 cm for bold: 4 cm wide and 3.2 cm long gives height 32, 3 by 3
    // gives 28, 5 by 2 gives 20 in normal weight.
    const bool large = lengthCm > 2.5 && widthCm > 2.5;
    if (lengthCm > 3.0 && widthCm > 3.5)
        fontSpec.height = 32;
    else if (large)
        fontSpec.height = 28;
    else
        fontSpec.height = 20;
    fontSpec.weight = large ? 700 : 400;
    return fontSpec;
}

} // namespace

Size SketchPageSize(Size page)
{
    // ComputePrintScale takes a page as 21 by 30 cm, or 30 by 21 when wider than high, so the
    // division gives back those sizes: 4200 x 6000 units at 200 per cm become 210 x 300 pixels.
    const DeviceScale scale = ComputePrintScale(page.width, page.height);
    const double widthCm = page.width / scale.xScale.ToDouble();
    const double lengthCm = page.height / scale.yScale.ToDouble();
    return {static_cast<int>(std::lround(widthCm * sketchPixelsPerCm)),
            static_cast<int>(std::lround(lengthCm * sketchPixelsPerCm))};
}

void PaintSketch(DeviceContext& dc, const SketchInput& input)
{
    const Size page = SketchPageSize(input.page);
    dc.SetBkMode(BkMode::Transparent);
    dc.FillRect({0, 0, page.width, page.height}, whiteColour);

    // The same geometry as the job, at sketch scale; a negative margin counts as none.
    PrintLayout layout = input.layout;
    if (layout.topMarginCm.ToDouble() < 0)
        layout.topMarginCm = Real6();
    if (layout.leftMarginCm.ToDouble() < 0)
        layout.leftMarginCm = Real6();
    const Real6 unit = Real6::FromDouble(sketchPixelsPerCm);
    const DeviceScale scale{unit, unit, unit};
    const PrintGeometry g(scale, page.height, input.widthCm, input.lengthCm, input.bordered,
                          layout);
    const int rows = g.RowsPerPage();
    if (rows <= 0)
        return;
    // A label under a tenth of a centimetre still shows as one pixel.
    const int w = std::max(1, Trunc(g.LabelWidth()));
    const int h = std::max(1, Trunc(g.LabelHeight()));
    const int columns = g.Columns();

    GdiObject font, oldFont;
    if (input.showNumbers) {
        font = dc.CreateFont(NumberFont(input.widthCm.ToDouble(), input.lengthCm.ToDouble()));
        oldFont = dc.SelectObject(font);
    }
    for (int i = 1; i <= rows; ++i) {
        const int y = Trunc(g.RowTop(i));
        for (int j = 1; j <= columns; ++j) {
            const int x = Trunc(g.ColumnLeft(j));
            dc.Rectangle(x, y, x + w, y + h);
            // Counts the full number of columns even where the row breaks off early: with 3
            // columns, row 2 begins at 4.
            const int position = (i - 1) * columns + j;
            if (input.showNumbers && x + w <= page.width)
                dc.TextOut(x + w / 2 - 10, y, std::to_string(position));
            if (position == input.marked) {
                dc.MoveTo(x, y);
                dc.LineTo(x + w, y + h);
                dc.MoveTo(x + w, y);
                dc.LineTo(x, y + h);
            }
            // The row ends with the last label that fits across the page.
            if (j < columns && Trunc(g.ColumnLeft(j + 1)) + w > page.width)
                break;
        }
        // Tested after drawing, so a row running over the lower edge is still shown, as the last
        // one.
        if (y + h > page.height)
            break;
    }
    // The font must be out of the device context before it is deleted.
    if (input.showNumbers) {
        dc.SelectObject(oldFont);
        dc.DeleteObject(font);
    }
}

FirstLabelChooser::FirstLabelChooser(Window* owner, const LabelDocument& label,
                                     const PrintLayout& layout, Size page, int& firstLabel)
    : Dialog(owner, resourceName), firstLabel_(firstLabel)
{
    SetHelpContext(helpContext);
    input_.widthCm = label.widthCm;
    input_.lengthCm = label.lengthCm;
    input_.bordered = HasPrintedBorder(label.borderStyle);
    input_.layout = layout;
    input_.page = page;
}

void FirstLabelChooser::SetupWindow()
{
    SetMaxLength(StartEdit, startLength);
    SetText(StartEdit, std::to_string(firstLabel_));
    input_.marked = firstLabel_;
    input_.showNumbers = false;
    SetCheck(NumbersBox, false);
    SetPaintHandler(Sketch,
                    [this](DeviceContext& dc, const Rect& client) { PaintControl(dc, client); });
}

void FirstLabelChooser::PaintControl(DeviceContext& dc, const Rect& client)
{
    // The page sits in the middle of the control, whichever way round it lies.
    const Size page = SketchPageSize(input_.page);
    // PaintSketch draws from (0, 0), so the origin is moved for it and put back afterwards; a
    // control 310 wide leaves 50 on each side of a 210 page, and a control smaller than the page
    // gets no shift.
    const Point old =
        dc.SetViewportOrg(client.left + std::max(0, (client.Width() - page.width) / 2),
                          client.top + std::max(0, (client.Height() - page.height) / 2));
    PaintSketch(dc, input_);
    dc.SetViewportOrg(old.x, old.y);
}

void FirstLabelChooser::OnCommand(int ctl, Notification code)
{
    if (ctl == StartEdit && code == Notification::Change) {
        // While the field is empty or unreadable the cross stays at the last good position.
        if (const auto position = ReadPosition(GetText(StartEdit))) {
            input_.marked = *position;
            InvalidateControl(Sketch);
        }
    } else if (ctl == NumbersBox && code == Notification::Clicked) {
        input_.showNumbers = IsChecked(NumbersBox);
        InvalidateControl(Sketch);
    }
}

bool FirstLabelChooser::CanClose()
{
    // Text that gives no position counts as 1.
    firstLabel_ = ReadPosition(GetText(StartEdit)).value_or(1);
    return true;
}

} // namespace vg

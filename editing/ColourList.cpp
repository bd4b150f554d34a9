// The owner-drawn list of the palette colours.
#include "editing/ColourList.h"

#include "common/ColourPalette.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"

#include <cstdint>

namespace vg {

namespace {

// Doesn't check the index itself: DrawItem tests it beforehand, and Fill stays below the palette
// count when it calls ColourData.
Colour PaletteColour(int index)
{
    const Rgb& c = ColourPalette::colours[static_cast<std::size_t>(index)];
    return RgbColour(c.red, c.green, c.blue);
}

// The item's data: the colour as 0x00RRGGBB.
std::int64_t ColourData(int index)
{
    const Rgb& c = ColourPalette::colours[static_cast<std::size_t>(index)];
    // Red 255, green 128 and blue 0 give 0xFF8000. The parts are widened to 64 bits before the
    // shift.
    return (std::int64_t{c.red} << 16) | (std::int64_t{c.green} << 8) | c.blue;
}

} // namespace

ColourList::ColourList(Dialog& dialog, int controlId) : dialog_(dialog), controlId_(controlId) {}

void ColourList::Fill(int selected)
{
    dialog_.SetOwnerDraw(controlId_, itemHeight, [](const DrawItemInfo& info) {
        DrawItem(info.dc, info.rect, info.index);
    });
    dialog_.ClearItems(controlId_);
    for (int i = 0; i < ColourPalette::count; ++i)
        dialog_.AddItem(controlId_, "", ColourData(i));
    Select(selected);
}

void ColourList::Select(int index)
{
    // An invalid index is passed on as -1 for no selection, which Selected turns into 0.
    dialog_.SetSelectedIndex(controlId_, ColourPalette::IsValid(index) ? index : -1);
}

int ColourList::Selected() const
{
    const int index = dialog_.SelectedIndex(controlId_);
    // The list position itself is the result, not the item data, so the items must stay in palette
    // order.
    return ColourPalette::IsValid(index) ? index : 0;
}

void ColourList::DrawItem(DeviceContext& dc, const Rect& item, int index)
{
    if (!ColourPalette::IsValid(index))
        return;
    const GdiObject brush = dc.CreateSolidBrush(PaletteColour(index));
    const GdiObject oldBrush = dc.SelectObject(brush);
    // One Rectangle call does both jobs: the selected brush fills the area and the stock pen draws
    // its outline.
    const GdiObject oldPen = dc.SelectObject(DeviceContext::GetStockObject(StockObject::BlackPen));
    dc.Rectangle(item.left + 2, item.top + 2, item.right - 2, item.bottom - 2);
    // The old objects go back first, because a brush must not be deleted while it is still
    // selected. Only the brush was created here; the pen is a stock object.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.DeleteObject(brush);
}

} // namespace vg

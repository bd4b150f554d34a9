// The owner-drawn list of the border styles.
#include "editing/BorderStyleList.h"

#include "platform/DeviceContext.h"
#include "platform/Dialog.h"

namespace vg {

BorderStyleList::BorderStyleList(Dialog& dialog, int controlId)
    : dialog_(dialog), controlId_(controlId)
{
}

void BorderStyleList::Fill(int selected)
{
    // The callback captures nothing because DrawItem is static. It passes the item's index on as
    // the style, which relies on the loop below adding the styles in ascending order from 0.
    dialog_.SetOwnerDraw(controlId_, itemHeight, [](const DrawItemInfo& info) {
        DrawItem(info.dc, info.rect, info.index);
    });
    dialog_.ClearItems(controlId_);
    for (int style = 0; style < styleCount; ++style)
        dialog_.AddItem(controlId_, style == 0 ? "Keinen" : "", style);
    Select(selected);
}

void BorderStyleList::Select(int style)
{
    // A style outside 0..6, such as 7, is passed on as -1 for no selection.
    dialog_.SetSelectedIndex(controlId_, style >= 0 && style < styleCount ? style : -1);
}

int BorderStyleList::Selected() const
{
    // The range test comes first so that ItemData is not asked for an item when the index is -1.
    const int index = dialog_.SelectedIndex(controlId_);
    return index >= 0 && index < styleCount ? static_cast<int>(dialog_.ItemData(controlId_, index))
                                            : 0;
}

void BorderStyleList::DrawItem(DeviceContext& dc, const Rect& item, int style)
{
    if (style < 0 || style >= styleCount)
        return;
    dc.FillRect(item, whiteColour);
    if (style == 0) {
        // The caller's background mode and text colour are put back after the text, since the
        // device context is only lent for this item.
        const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
        const Colour oldColour = dc.SetTextColor(blackColour);
        dc.TextOut(item.left + 2, item.top + 2, "Keinen");
        dc.SetTextColor(oldColour);
        dc.SetBkMode(oldMode);
        return;
    }
    // Styles 5 and 6 share the shapes of 1 and 3 and differ only in the pen, 3 wide instead of 1.
    const bool heavy = style == 5 || style == 6;
    const GdiObject pen = dc.CreatePen(heavy ? 3 : 1, blackColour);
    const GdiObject oldPen = dc.SelectObject(pen);
    // The null brush leaves the inside of the frames unpainted, so the white ground shows through.
    const GdiObject oldBrush =
        dc.SelectObject(DeviceContext::GetStockObject(StockObject::NullBrush));
    // For an item of 0,0,100,19 the outer frame is 2,2,98,17 and the inner one 4,4,96,15.
    const auto inset = [&](int k) {
        return Rect{item.left + k, item.top + k, item.right - k, item.bottom - k};
    };
    const Rect outer = inset(2);
    const Rect inner = inset(4);
    switch (style) {
    case 1:
    case 5:
        dc.Rectangle(outer.left, outer.top, outer.right, outer.bottom);
        break;
    case 2:
        dc.Rectangle(outer.left, outer.top, outer.right, outer.bottom);
        dc.Rectangle(inner.left, inner.top, inner.right, inner.bottom);
        break;
    case 3:
    case 6:
        dc.RoundRect(outer.left, outer.top, outer.right, outer.bottom, 8, 5);
        break;
    case 4:
        dc.RoundRect(outer.left, outer.top, outer.right, outer.bottom, 8, 5);
        dc.RoundRect(inner.left, inner.top, inner.right, inner.bottom, 5, 3);
        break;
    }
    // The pen must be out of the device context before it is deleted; the stock brush needs no
    // deletion.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.DeleteObject(pen);
}

} // namespace vg

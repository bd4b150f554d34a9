// The owner-drawn drop-down list of the 12 palette colours, shared by the dialogs that pick a
// colour: item i is palette colour i, drawn as a filled rectangle.
#pragma once

#include "platform/Geometry.h"

namespace vg {

class DeviceContext;
class Dialog;

class ColourList {
public:
    static constexpr int itemHeight = 16;

    // Binds to the owner-drawn list control of the dialog; the dialog must outlive this object.
    ColourList(Dialog& dialog, int controlId);

    // Fills the list with the 12 colours and selects the given palette index.
    void Fill(int selected = 0);
    void Select(int index);
    int Selected() const; // palette index; 0 when nothing is selected

    // Draws one whole item: a rectangle inset by 2 pixels, filled with the colour and outlined
    // with the black pen. Selection and focus are not shown.
    static void DrawItem(DeviceContext& dc, const Rect& item, int index);

private:
    Dialog& dialog_;
    int controlId_;
};

} // namespace vg

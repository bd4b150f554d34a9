// The owner-drawn drop-down list of the seven border styles, each drawn as a small frame.
#pragma once

#include "platform/Geometry.h"

namespace vg {

class DeviceContext;
class Dialog;

class BorderStyleList {
public:
    static constexpr int itemHeight = 19;
    static constexpr int styleCount = 7;

    // Binds to the owner-drawn list control of the dialog; the dialog must outlive this object.
    BorderStyleList(Dialog& dialog, int controlId);

    // Fills the list with the styles 0..6 and selects the given one.
    void Fill(int selected = 0);
    void Select(int style);
    int Selected() const; // border style; 0 when nothing is selected

    // Draws one whole item on a white ground: "Keinen" for style 0, otherwise the frame.
    static void DrawItem(DeviceContext& dc, const Rect& item, int style);

private:
    Dialog& dialog_;
    int controlId_;
};

} // namespace vg

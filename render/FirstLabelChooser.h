// "Erste Etikette": where on a partly used sheet the job starts. A sketch of the page shows the
// labels as the job lays them out, numbered row by row, with a cross on the chosen position.
#pragma once

#include "common/Real6.h"
#include "platform/Dialog.h"
#include "platform/Geometry.h"
#include "render/PrintGeometry.h"

namespace vg {

struct LabelDocument;

// What the sketch is drawn from: the label's size and border, the layout entries of the print
// dialog and the printer's physical page in device units.
struct SketchInput {
    Real6 widthCm, lengthCm;
    bool bordered = false;
    PrintLayout layout;
    Size page{2100, 3000}; // only the orientation and the proportions count
    int marked = 1;        // the position crossed
    bool showNumbers = false;
};

// Sketch pixels per centimetre: twice the size the chooser was first drawn at.
inline constexpr int sketchPixelsPerCm = 10;

// The page in sketch pixels: 210 x 300, or 300 x 210 for a landscape page.
Size SketchPageSize(Size page);
// Draws the sketch with its page's top left corner at (0, 0): the page, then the labels of the
// first page as the job places them (negative margins count as 0), their numbers and the cross.
void PaintSketch(DeviceContext& dc, const SketchInput& input);

class FirstLabelChooser : public Dialog {
public:
    static constexpr const char* resourceName = "dialog_29";
    static constexpr int helpContext = 16;
    enum Control { StartEdit = 101, NumbersBox = 102, Sketch = 150 };
    static constexpr int startLength = 2;

    // firstLabel is shown and, on OK, replaced; Cancel leaves it alone.
    FirstLabelChooser(Window* owner, const LabelDocument& label, const PrintLayout& layout,
                      Size page, int& firstLabel);

    int MarkedPosition() const { return input_.marked; }

protected:
    void SetupWindow() override;
    void OnCommand(int ctl, Notification code) override;
    bool CanClose() override;

private:
    void PaintControl(DeviceContext& dc, const Rect& client);

    SketchInput input_;
    int& firstLabel_;
};

} // namespace vg

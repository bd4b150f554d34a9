/*
 * Checks the drawing of single list entries by recording the device calls instead of painting.
 * Each test passes an item rectangle and an index to DrawItem, then compares the recorded calls as
 * text, so coordinates, colours and order all count. Figures narrows the recording to shapes, text
 * and created pens and brushes; background fills, pen selection and clean-up are checked
 * separately.
 */
#include "editing/BorderStyleList.h"
#include "editing/ColourList.h"

#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vg;

// The figure calls of a drawing, in order.
std::vector<std::string> Figures(const RecordingDeviceContext& dc)
{
    // A kind of call that is not listed here is dropped silently, so a new drawing call needs
    // adding before the comparisons can see it.
    std::vector<std::string> out;
    for (const DrawCall& call : dc.Calls())
        if (call.op == "Rectangle" || call.op == "RoundRect" || call.op == "TextOut" ||
            call.op == "CreatePen" || call.op == "CreateSolidBrush")
            out.push_back(call.line);
    return out;
}

TEST(ColourList, DrawsEachColourInsetByTwoWithBlackOutline)
{
    struct Case {
        int index;
        const char* brush;
    };
    for (const Case& c :
         {Case{0, "CreateSolidBrush(colour=0,0,0)"}, Case{4, "CreateSolidBrush(colour=255,255,0)"},
          Case{11, "CreateSolidBrush(colour=128,128,0)"}}) {
        RecordingDeviceContext dc;
        // The inset of two applies on all sides: 0,32,120,48 becomes 2,34,118,46.
        ColourList::DrawItem(dc, Rect{0, 32, 120, 48}, c.index);
        EXPECT_EQ(Figures(dc), (std::vector<std::string>{c.brush, "Rectangle(2,34,118,46)"}));
        // Selecting the pen and deleting the brush are not among the figures, so they are looked
        // up in the full log.
        const std::string log = dc.Log();
        EXPECT_NE(log.find("SelectPen(width=1,colour=0,0,0)"), std::string::npos) << log;
        EXPECT_NE(log.find("DeleteObject(brush"), std::string::npos) << log;
    }
    RecordingDeviceContext empty;
    ColourList::DrawItem(empty, Rect{0, 0, 120, 16}, -1); // the empty selection field
    EXPECT_TRUE(empty.Calls().empty());
}

TEST(BorderStyleList, DrawsEveryStyleAsItsFrameOnWhite)
{
    const Rect item{0, 19, 100, 38};
    // The position in this table is the style number, so it needs a row for each style up to
    // styleCount. Double frames put the second one two units further in.
    const std::vector<std::vector<std::string>> expected = {
        {"TextOut(2,21,\"Keinen\")"},
        {"CreatePen(width=1,colour=0,0,0)", "Rectangle(2,21,98,36)"},
        {"CreatePen(width=1,colour=0,0,0)", "Rectangle(2,21,98,36)", "Rectangle(4,23,96,34)"},
        {"CreatePen(width=1,colour=0,0,0)", "RoundRect(2,21,98,36,8,5)"},
        {"CreatePen(width=1,colour=0,0,0)", "RoundRect(2,21,98,36,8,5)",
         "RoundRect(4,23,96,34,5,3)"},
        {"CreatePen(width=3,colour=0,0,0)", "Rectangle(2,21,98,36)"},
        {"CreatePen(width=3,colour=0,0,0)", "RoundRect(2,21,98,36,8,5)"},
    };
    for (int style = 0; style < BorderStyleList::styleCount; ++style) {
        RecordingDeviceContext dc;
        BorderStyleList::DrawItem(dc, item, style);
        EXPECT_EQ(Figures(dc), expected[style]) << style;
        ASSERT_FALSE(dc.Calls().empty());
        // The white fill has to come first and cover the whole item, not the inset area, or it
        // would paint over the frame.
        EXPECT_EQ(dc.Calls()[0].line, "FillRect({0,19,100,38},255,255,255)") << style;
    }
}

} // namespace

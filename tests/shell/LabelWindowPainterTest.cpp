#include "shell/LabelWindowPainter.h"

#include "document/LabelDocument.h"
#include "platform/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vg;

bool Contains(const std::string& log, const std::string& line)
{
    return log.find(line + "\n") != std::string::npos;
}

TEST(LabelWindowPainter, DrawsRulersWithoutLabel)
{
    LabelDocument label;
    LabelState state;
    RecordingDeviceContext dc;
    PaintLabelWindow(dc, label, state, nullptr);
    const std::string log = dc.Log() + "\n";

    EXPECT_TRUE(Contains(log, "SetBkMode(Transparent)"));
    EXPECT_TRUE(Contains(log, "TextOut(2,0,\"cm\")"));
    // Ruler lines to x = 596 and y = 749.
    EXPECT_TRUE(Contains(log, "LineTo(596,23)"));
    EXPECT_TRUE(Contains(log, "LineTo(35,749)"));
    // Ticks at both ends of each ruler, numbers of single and double digits.
    EXPECT_TRUE(Contains(log, "MoveTo(35,18)"));
    EXPECT_TRUE(Contains(log, "MoveTo(595,18)"));
    EXPECT_TRUE(Contains(log, "MoveTo(30,748)"));
    EXPECT_TRUE(Contains(log, "TextOut(32,0,\"0\")"));
    EXPECT_TRUE(Contains(log, "TextOut(88,0,\"2\")"));
    EXPECT_TRUE(Contains(log, "TextOut(307,0,\"10\")"));
    EXPECT_TRUE(Contains(log, "TextOut(587,0,\"20\")"));
    EXPECT_TRUE(Contains(log, "TextOut(10,15,\"0\")"));
    EXPECT_TRUE(Contains(log, "TextOut(10,711,\"24\")"));
    EXPECT_FALSE(Contains(log, "TextOut(10,740,\"25\")"));
    EXPECT_EQ(dc.CallsOf("TextOut").size(), 1u + 11u + 13u);
    EXPECT_TRUE(dc.CallsOf("Rectangle").empty());
}

TEST(LabelWindowPainter, DrawsLabelRectangleToScale)
{
    struct Case {
        double width, length;
        int right, bottom;
    };
    // PW = round(w x 28) + 1, PH = round(l x 29) + 1; the largest label fills the rulers.
    for (const Case& c : {Case{4.8, 2.3, 35 + 135, 23 + 68}, Case{20, 25, 35 + 561, 23 + 726},
                          Case{0.1, 0.1, 35 + 4, 23 + 4}}) {
        LabelDocument label;
        label.widthCm = Real6::FromDouble(c.width);
        label.lengthCm = Real6::FromDouble(c.length);
        LabelState state;
        state.labelOpen = true;
        RecordingDeviceContext dc;
        PaintLabelWindow(dc, label, state, nullptr);
        const auto rects = dc.CallsOf("Rectangle");
        ASSERT_EQ(rects.size(), 1u) << c.width;
        EXPECT_EQ(rects[0].args, (std::vector<int>{35, 23, c.right, c.bottom})) << c.width;
    }
}

} // namespace

/*
 * Paints label windows into a recording device context and compares the logged drawing calls, so
 * most expectations are exact pixel positions. The two ruler and scale tests build their own label
 * and state; the others share a fixture label of 5 x 3 cm, change its fields and paint again, each
 * painting starting a new log. Positions follow from an origin of 35,23 and a scale of 28 pixels
 * per cm across and 29 down. Within a test the fixture keeps its values from one painting to the
 * next, so the order of the steps matters.
 */
#include "shell/LabelWindowPainter.h"

#include "document/LabelDocument.h"
#include "platform/Bitmap.h"
#include "platform/RecordingDeviceContext.h"
#include "support/RecordedCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vg;

// Compares up to the end of the line, so an entry that merely begins with the wanted text does not
// count. The log must therefore end in a line feed, or its last entry could not be found; the
// caller appends one. The start of the entry is not tied down.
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
    // 35 + 20 x 28 = 595 and 23 + 25 x 29 = 748 are the last ticks. The ruler lines go one
    // further, to 596 and 749, because LineTo leaves out its end point.
    EXPECT_TRUE(Contains(log, "MoveTo(595,18)"));
    EXPECT_TRUE(Contains(log, "MoveTo(30,748)"));
    EXPECT_TRUE(Contains(log, "TextOut(32,0,\"0\")"));
    // Numbers are moved back from their tick, by 3 pixels for one digit and 8 for two: 2 gives 35
    // + 56 - 3 = 88 and 10 gives 35 + 280 - 8 = 307. On the left ruler the shift is 8 upwards, so
    // 24 gives 23 + 696 - 8 = 711.
    EXPECT_TRUE(Contains(log, "TextOut(88,0,\"2\")"));
    EXPECT_TRUE(Contains(log, "TextOut(307,0,\"10\")"));
    EXPECT_TRUE(Contains(log, "TextOut(587,0,\"20\")"));
    EXPECT_TRUE(Contains(log, "TextOut(10,15,\"0\")"));
    EXPECT_TRUE(Contains(log, "TextOut(10,711,\"24\")"));
    EXPECT_FALSE(Contains(log, "TextOut(10,740,\"25\")"));
    // One "cm", the even numbers 0 to 20 across (11) and 0 to 24 down (13).
    EXPECT_EQ(dc.CallsOf("TextOut").size(), 1u + 11u + 13u);
    EXPECT_TRUE(dc.CallsOf("Rectangle").empty());
}

TEST(LabelWindowPainter, DrawsLabelRectangleToScale)
{
    // The first case works out as 4.8 x 28 = 134.4, rounded to 134, plus 1 is 135, and 2.3 x 29 =
    // 66.7, rounded to 67, plus 1 is 68. For 0.1 cm the products 2.8 and 2.9 both round to 3,
    // giving 4.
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

using Lines = std::vector<std::string>;

// A 5 x 3 cm label in the window: L = 35, T = 23, PW = 141, PH = 88.
class LabelWindowPaint : public ::testing::Test {
protected:
    LabelWindowPaint()
    {
        // The box spans 35,23 to 176,111, since 35 + 141 = 176 and 23 + 88 = 111. The border and
        // picture expectations below are all derived from these corners.
        label.widthCm = Real6::FromDouble(5.0);
        label.lengthCm = Real6::FromDouble(3.0);
        label.borderColour = 2;
        state.labelOpen = true;
    }

    void AddLine(std::string_view text, std::uint8_t colour = 0, std::uint8_t size = 12)
    {
        // line() counts from 1, so the count is raised first and the new value is the index of the
        // added line.
        LabelLine& line = label.line(++label.lineCount);
        line.text.Assign(text);
        line.style.faceName = "Arial";
        line.style.fontSize = size;
        line.style.colour = colour;
    }

    void Paint()
    {
        dc.Clear();
        PaintLabelWindow(dc, label, state, &picture);
    }

    Lines Only(std::initializer_list<std::string_view> ops) const
    {
        return test::CallLines(dc, ops);
    }

    std::vector<DrawCall> Drawn() const { return test::DrawnTexts(dc); }

    LabelDocument label;
    LabelState state;
    Bitmap picture{40, 20};
    RecordingDeviceContext dc;
};

TEST_F(LabelWindowPaint, BorderStyles)
{
    // Wider pens need a larger inset to stay inside the box 35,23,176,111: width 3 moves each side
    // in by 1, width 5 by 2. Style 0 uses the pen already selected and creates none.
    const std::string blue = ",colour=0,0,255)";
    const Lines cases[] = {
        {"Rectangle(35,23,176,111)"},
        {"CreatePen(width=3" + blue, "Rectangle(36,24,175,110)"},
        {"CreatePen(width=2" + blue, "Rectangle(36,24,176,111)", "Rectangle(39,27,173,108)"},
        {"CreatePen(width=3" + blue, "RoundRect(36,24,175,110,9,9)"},
        {"CreatePen(width=2" + blue, "RoundRect(36,24,176,111,9,9)",
         "RoundRect(39,27,173,108,8,8)"},
        {"CreatePen(width=5" + blue, "Rectangle(37,25,174,109)"},
        {"CreatePen(width=5" + blue, "RoundRect(37,25,174,109,9,9)"},
    };
    for (int style = 0; style <= 6; ++style) {
        label.borderStyle = static_cast<std::uint8_t>(style);
        const GdiObject penBefore = dc.CurrentPen();
        Paint();
        EXPECT_EQ(Only({"CreatePen", "Rectangle", "RoundRect"}), cases[style]) << style;
        EXPECT_EQ(dc.CurrentPen(), penBefore);
        // Each pen created has to be deleted again, and the caller's pen must be back in place by
        // then. Paint clears the log, so both counts cover a single painting.
        EXPECT_EQ(dc.CallsOf("CreatePen").size(),
                  static_cast<std::size_t>(
                      std::count_if(dc.Calls().begin(), dc.Calls().end(), [](const DrawCall& c) {
                          return c.line.starts_with("DeleteObject(pen");
                      })));
    }
}

TEST_F(LabelWindowPaint, PicturePlacementInsideTheBorder)
{
    label.bitmap.present = true;
    label.bitmap.widthCm = Real6::FromDouble(2.0);  // 56 pixels
    label.bitmap.lengthCm = Real6::FromDouble(1.0); // 29 pixels
    struct Case {
        int position, style;
        double x, y;
        std::string dest; // left, top, width, height
    };
    // Position 1 fills the inside of the box, 141 - 2 by 88 - 2. An x of 1.5 cm adds 42 pixels, to
    // 35 in position 9 but to 36 in position 11, hence 77 and 78. A picture at 4 and 2.5 cm starts
    // at 148,97 and would reach 204,126, beyond the corner 176,111, so it is cut to 27 x 14.
    // Borders take further room: style 2 leaves only 131 x 78 in position 1.
    const Case cases[] = {
        {1, 0, 0, 0, "36,24,139,86"},     {3, 0, 0, 0, "36,24,56,29"},
        {5, 0, 0, 0.5, "36,38,56,29"},    {7, 0, 1.5, 0, "77,24,56,29"},
        {9, 0, 1.5, 0.5, "77,38,56,29"},  {11, 0, 1.5, 0.5, "78,39,56,29"},
        {11, 0, 4, 2.5, "148,97,27,14"},  {4, 1, 0, 0, "38,26,52,25"},
        {3, 3, 0, 0, "38,26,52,25"},      {1, 2, 0, 0, "40,28,131,78"},
        {3, 2, 0, 0, "40,28,56,26"},      {6, 4, 0, 0.5, "40,38,56,25"},
        {7, 5, 1.5, 0, "77,28,52,26"},    {9, 6, 1.5, 0.5, "77,38,52,25"},
        {12, 2, 1.5, 0.5, "78,39,56,29"},
    };
    // Both modes must arrive at the same destination. With fit the whole 40 x 20 source is scaled
    // into it; without fit the pixels are copied unscaled from the source's 0,0 corner.
    for (const bool fit : {true, false}) {
        for (const Case& c : cases) {
            label.bitmap.position = static_cast<std::uint8_t>(c.position);
            label.borderStyle = static_cast<std::uint8_t>(c.style);
            label.bitmap.xCm = Real6::FromDouble(c.x);
            label.bitmap.yCm = Real6::FromDouble(c.y);
            label.bitmap.fitToSize = fit;
            Paint();
            const std::string expected =
                fit ? "StretchBlt(" + c.dest + ",src=40x20,0,0,40,20,SRCCOPY)"
                    : "BitBlt(" + c.dest + ",src=40x20,0,0,SRCCOPY)";
            EXPECT_EQ(Only({"BitBlt", "StretchBlt"}), Lines{expected})
                << "position " << c.position << " style " << c.style;
        }
    }
    // The picture comes after the border and before the lines.
    AddLine("Text");
    Paint();
    // The loop's last round left fitToSize false and border style 2, which is why a BitBlt and two
    // figures are expected here. Reordering the cases changes this result.
    const Lines order = Only({"Rectangle", "RoundRect", "BitBlt", "StretchBlt", "DrawText"});
    ASSERT_EQ(order.size(), 5u); // two figures of style 2, the picture, measure and draw
    EXPECT_TRUE(order[2].starts_with("BitBlt"));
}

TEST_F(LabelWindowPaint, StoredLinesWithTheirFontsColoursAndLimits)
{
    // The second line is empty but still takes its height; the third is too long for the label.
    AddLine("Preis: \xA3 $ <<NAME>>", 1, 14);
    AddLine("", 0, 20);
    AddLine(std::string(60, 'M'), 10, 12);
    label.line(1).style.bold = 1;
    label.line(1).style.alignment = 2;
    struct Case {
        int style, left, top, right, bottom;
    };
    // The text area shrinks with the border. For style 0 its right and bottom limits lie 3 pixels
    // inside the box, 176 - 3 = 173 and 111 - 3 = 108; for styles 2 and 5 they lie 6 inside.
    for (const Case& c :
         {Case{0, 39, 25, 173, 108}, Case{1, 40, 25, 173, 108}, Case{3, 40, 25, 173, 108},
          Case{2, 42, 27, 170, 105}, Case{5, 42, 27, 170, 105}}) {
        label.borderStyle = static_cast<std::uint8_t>(c.style);
        const GdiObject fontBefore = dc.CurrentFont();
        Paint();
        const auto fonts = dc.CallsOf("CreateFont");
        ASSERT_EQ(fonts.size(), 3u);
        EXPECT_EQ(fonts[0].line,
                  "CreateFont(height=14,weight=700,italic=0,underline=0,charSet=0,pitch=34,"
                  "face=Arial)");
        EXPECT_EQ(fonts[1].args[0], 20);
        EXPECT_EQ(Only({"SetTextColor"}),
                  (Lines{"SetTextColor(255,0,0)", "SetTextColor(0,0,0)", "SetTextColor(0,0,128)"}));

        const auto drawn = Drawn();
        ASSERT_EQ(drawn.size(), 3u);
        // The label stores the pound sign as the single byte A3, which has to be converted on its
        // way to the drawing call.
        EXPECT_EQ(drawn[0].text, "Preis: \u00A3 $ <<NAME>>"); // placeholders as typed
        EXPECT_TRUE(drawn[0].line.ends_with("DT_SINGLELINE|DT_CENTER)"));
        EXPECT_EQ(drawn[0].args[0], c.left) << c.style;
        EXPECT_EQ(drawn[0].args[1], c.top) << c.style;
        // Each line starts where the one above ended: tmHeight + tmExternalLeading.
        RecordingDeviceContext other;
        int y = c.top;
        // A second context measures the same fonts apart from the painter's own log. lines[]
        // counts from 0 while line() counts from 1, so i == 0 is the line made bold above.
        for (int i = 0; i < 3; ++i) {
            const GdiObject font =
                other.CreateFont(FontSpec{label.lines[i].style.fontSize, i == 0 ? 700 : 400, false,
                                          false, false, 0, 34, "Arial"});
            other.SelectObject(font);
            EXPECT_EQ(drawn[i].args[1], y) << "line " << i + 1;
            EXPECT_EQ(drawn[i].args[2], c.right) << "line " << i + 1;
            y += other.GetTextMetrics().tmHeight + other.GetTextMetrics().tmExternalLeading;
        }
        EXPECT_EQ(dc.CurrentFont(), fontBefore);
    }

    // A short label: lines reaching its inner bottom edge are cut there, lines below show nothing.
    label.borderStyle = 0;
    label.lengthCm = Real6::FromDouble(1.0); // PH = 30: bottom limit 23 + 30 - 3 = 50
    Paint();
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].args[3], 50);
    // With its top at or below the limit and its bottom set to 50, the third line gets a rectangle
    // without height: it is still passed on, but nothing appears.
    EXPECT_GE(drawn[2].args[1], 50);
    EXPECT_EQ(drawn[2].args[3], 50);
}

TEST_F(LabelWindowPaint, NothingButRulersWhileNoLabelIsOpen)
{
    // Text and picture are both present, so labelOpen alone can hold them back.
    AddLine("Text");
    label.bitmap.present = true;
    state.labelOpen = false;
    Paint();
    EXPECT_TRUE(Only({"Rectangle", "RoundRect", "BitBlt", "StretchBlt", "DrawText"}).empty());
    EXPECT_FALSE(dc.CallsOf("TextOut").empty());
}

} // namespace

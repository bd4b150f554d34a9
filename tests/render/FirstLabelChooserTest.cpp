/*
 * Checks the page sketch and the dialog in which the user picks the label position where printing
 * starts. PaintSketch draws the page at ten pixels per centimetre into a recording device context,
 * and the tests compare the recorded calls. The dialog tests type into the chooser, read the
 * marked position and then look at the caller's variable. That variable changes with OK and stays
 * as it was with Cancel.
 */
#include "render/FirstLabelChooser.h"

#include "document/LabelDocument.h"
#include "platform/RecordingDeviceContext.h"
#include "platform/TestHooks.h"

#include <gtest/gtest.h>

using namespace vg;

namespace {

// The default page is portrait and becomes a sketch of 210 x 300 pixels. Margins, gaps, border,
// numbers and mark keep their defaults unless the test sets them.
SketchInput Input(double widthCm, double lengthCm, int columns, Size page = {2480, 3508})
{
    SketchInput in;
    in.widthCm = Real6::FromDouble(widthCm);
    in.lengthCm = Real6::FromDouble(lengthCm);
    in.layout.columns = columns;
    in.page = page;
    return in;
}

std::vector<std::string> Lines(const RecordingDeviceContext& dc, std::string_view op)
{
    std::vector<std::string> out;
    for (const DrawCall& c : dc.CallsOf(op))
        out.push_back(c.line);
    return out;
}

// Three columns of 70 pixels use up the 210 exactly, so a label ending right at the page edge must
// still count as fitting.
TEST(FirstLabelSketch, ThreeSevenCentimetreColumnsFillThePageWidthExactly)
{
    RecordingDeviceContext dc;
    SketchInput in = Input(7, 4, 4); // a fourth column does not fit
    in.showNumbers = true;
    in.marked = 6;
    PaintSketch(dc, in);
    const auto rects = Lines(dc, "Rectangle");
    ASSERT_EQ(rects.size(), 21u); // 7 rows of 4 cm in 30 cm, 3 columns each
    EXPECT_EQ(rects[0], "Rectangle(0,0,70,40)");
    EXPECT_EQ(rects[2], "Rectangle(140,0,210,40)");
    // The fourth rectangle already belongs to row 2, because the column that does not fit is not
    // drawn.
    EXPECT_EQ(rects[3], "Rectangle(0,40,70,80)");
    // Numbering counts the columns that are cut off: row 2 begins with 5.
    const auto texts = Lines(dc, "TextOut");
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts[0], "TextOut(25,0,\"1\")");
    EXPECT_EQ(texts[3], "TextOut(25,40,\"5\")");
    // The cross on position 6: row 2, column 2.
    const auto moves = Lines(dc, "MoveTo");
    // A cross is two strokes, each a MoveTo with its LineTo. Row 2 begins with 5, so 6 is its
    // second column, from x 70 to 140 and y 40 to 80.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], "MoveTo(70,40)");
    EXPECT_EQ(Lines(dc, "LineTo")[0], "LineTo(140,80)");
    // The numbers' font is made and deleted with the sketch.
    ASSERT_EQ(dc.CallsOf("CreateFont").size(), 1u);
    EXPECT_NE(dc.CallsOf("CreateFont")[0].line.find("height=32,weight=700"), std::string::npos);
    EXPECT_EQ(dc.CallsOf("DeleteObject").size(), 1u);
}

// Each case changes the geometry in one respect. A gap of 0.3 cm leaves 30 / 4.3, so 6 rows of 3
// labels. Landscape is 30 x 21 cm and takes 4 of the 5 columns in 5 rows. A top margin of 6 cm and
// a length of 25 cm exceed 30 cm, so nothing is drawn. Labels of 0.05 cm are half a pixel wide,
// but are drawn one pixel wide.
TEST(FirstLabelSketch, FollowsTheJobsGeometry)
{
    struct Case {
        const char* what;
        SketchInput in;
        std::size_t rectangles;
        const char* first;
    };
    SketchInput gap = Input(7, 4, 3);
    gap.layout.rowGapCm = Real6::FromDouble(0.3); // 6 rows of 4.3 cm, as the job prints
    SketchInput margins = Input(7, 4, 2);
    margins.layout.topMarginCm = Real6::FromDouble(-1); // counts as 0
    margins.layout.leftMarginCm = Real6::FromDouble(1.5);
    SketchInput bordered = Input(7, 4, 1);
    bordered.bordered = true; // 0.05 cm off the edges: half a pixel
    SketchInput tooLong = Input(7, 25, 1);
    tooLong.layout.topMarginCm = Real6::FromDouble(6);
    const Case cases[] = {
        {"row gap", gap, 18, "Rectangle(0,0,70,40)"},
        {"margins", margins, 14, "Rectangle(15,0,85,40)"},
        {"border", bordered, 7, "Rectangle(0,0,70,40)"},
        {"landscape", Input(7, 4, 5, {3508, 2480}), 20, "Rectangle(0,0,70,40)"},
        {"longer than the page", tooLong, 0, ""},
        {"tiny label", Input(0.05, 0.05, 20), 20 * 600, "Rectangle(0,0,1,1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDeviceContext dc;
        PaintSketch(dc, c.in);
        const auto rects = Lines(dc, "Rectangle");
        EXPECT_EQ(rects.size(), c.rectangles);
        // The case without rectangles has no first one to compare.
        if (!rects.empty()) {
            EXPECT_EQ(rects[0], c.first);
        }
    }
    EXPECT_EQ(SketchPageSize({3508, 2480}).width, 300);
    EXPECT_EQ(SketchPageSize({3508, 2480}).height, 210);
}

// A label wider than the page still gets its rectangle, but no number.
TEST(FirstLabelSketch, NumbersOnlyForLabelsThatEndOnThePage)
{
    RecordingDeviceContext dc;
    SketchInput in = Input(25, 2, 2);
    in.showNumbers = true;
    PaintSketch(dc, in);
    EXPECT_FALSE(Lines(dc, "Rectangle").empty());
    EXPECT_TRUE(Lines(dc, "TextOut").empty()); // 25 cm reach past the 21 cm page
}

TEST(FirstLabelChooser, TypingMovesTheCrossAndOkTakesTheNumber)
{
    TestSession session;
    LabelDocument label;
    label.widthCm = Real6::FromDouble(7);
    label.lengthCm = Real6::FromDouble(4);
    PrintLayout layout;
    layout.columns = 3;
    struct Case {
        const char* typed;
        int marked;   // the cross after typing, from 4
        int accepted; // firstLabel after OK
    };
    // "0" and "ab" give no valid position: the cross stays at 4, but OK then takes 1. Of "123" the
    // first two digits count.
    const Case cases[] = {{"12", 12, 12}, {"0", 4, 1}, {"ab", 4, 1}, {"123", 12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set back for each case, since OK writes the accepted position into this variable.
        int firstLabel = 4;
        FirstLabelChooser chooser(nullptr, label, layout, {2480, 3508}, firstLabel);
        test::Open(chooser);
        EXPECT_EQ(chooser.Title(), "Erste Etikette");
        EXPECT_EQ(chooser.GetText(101), "4");
        EXPECT_FALSE(chooser.IsChecked(102));
        test::Replace(chooser, 101, c.typed);
        EXPECT_EQ(chooser.MarkedPosition(), c.marked);
        test::Click(chooser, 1);
        EXPECT_EQ(firstLabel, c.accepted);
    }
    int firstLabel = 4;
    FirstLabelChooser chooser(nullptr, label, layout, {2480, 3508}, firstLabel);
    test::Open(chooser);
    test::Replace(chooser, 101, "9");
    // Help leaves the dialog open, so Cancel can still be clicked after it. The typed 9 must then
    // be dropped.
    test::Click(chooser, 998);
    EXPECT_EQ(session.HelpRequests().at(0).context, 16);
    test::Click(chooser, 2);
    EXPECT_EQ(firstLabel, 4);
}

} // namespace

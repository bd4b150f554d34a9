/*
 * Checks where and how a label is drawn, on the printer and in the preview. The fixture works out
 * a scale and a label box for the mode, starts a fresh expansion and passes both to DrawLabel,
 * which draws into a recording device context. The tests then compare the recorded pens, figures,
 * picture copies, fonts and texts with coordinates worked out by hand. Both modes share the label,
 * but differ in scale, insets and rounding, so most tables list them separately. The record grows
 * with each drawing, which is why tests that draw repeatedly clear it first.
 */
#include "render/LabelRenderer.h"

#include "platform/Bitmap.h"
#include "platform/RecordingDeviceContext.h"
#include "support/RecordedCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vg {
namespace {

using Lines = std::vector<std::string>;

constexpr auto Print = ExpansionMode::Print;
constexpr auto Preview = ExpansionMode::Preview;

// A 5 x 3 cm label. In the preview it lies at L = 170, T = 86 with PW = 141, PH = 88; on the
// 100 units/cm printer below at (12.7, 30.6)..(512.7, 330.6) with insets of 10 units.
class LabelRendererTest : public ::testing::Test {
protected:
    // Border colour 1 is red in the palette. The border style keeps its default, and tests that do
    // not set it expect the text positions of style 0.
    LabelRendererTest()
    {
        label.widthCm = Real6::FromDouble(5.0);
        label.lengthCm = Real6::FromDouble(3.0);
        label.borderColour = 1;
    }

    void AddLine(std::string_view text, std::uint8_t colour = 0, std::uint8_t size = 10)
    {
        LabelLine& line = label.line(++label.lineCount);
        line.text.Assign(text);
        line.style.faceName = "Arial";
        line.style.fontSize = size;
        line.style.colour = colour;
    }

    DeviceScale Scale(ExpansionMode mode) const
    {
        // 2100 / 21 and 3000 / 30 both give 100 units per centimetre, so printed positions can be
        // read straight from the centimetres.
        return mode == Print ? ComputePrintScale(2100, 3000) : PreviewScale();
    }

    LabelBox Box(ExpansionMode mode) const
    {
        // The position has fractions on purpose: the figures must begin at 12 and 30, which shows
        // that coordinates are cut off and not rounded.
        return mode == Print ? PrintLabelBox(Real6::FromDouble(12.7), Real6::FromDouble(30.6),
                                             label, Scale(mode))
                             : PreviewLabelBox(label);
    }

    void Draw(ExpansionMode mode, bool printColours = true)
    {
        // The null pointer stands for no data file. Only dates, series and lists can be filled in
        // here.
        const ExpansionSources sources{label, refs, nullptr};
        // Each drawing starts the series and lists again, so drawing the same label twice gives
        // the same texts.
        ExpansionState state;
        StartExpansion(state, mode, sources);
        RenderOptions options;
        // The picture is handed over in every test; whether it is drawn depends on the label's own
        // bitmap settings.
        options.picture = &picture;
        options.printColours = printColours;
        DrawLabel(dc, mode, Box(mode), Scale(mode), state, sources, options);
    }

    Lines Only(std::initializer_list<std::string_view> ops) const
    {
        return test::CallLines(dc, ops);
    }

    // DrawText is called twice for a plain line, once to measure and once to draw. This gives the
    // drawn texts, so a label with one line yields one entry.
    std::vector<DrawCall> Drawn() const { return test::DrawnTexts(dc); }

    // What a line's font measures, in a device context of its own.
    Size Extent(const LabelLine& line, ExpansionMode mode, std::string_view text)
    {
        // Measuring in a second context keeps its font and calls out of the record that the test
        // examines.
        RecordingDeviceContext other;
        const GdiObject font = other.CreateFont(LineFontSpec(line.style, mode, Scale(mode)));
        other.SelectObject(font);
        return other.GetTextExtent(text);
    }
    int LineStep(const LabelLine& line, ExpansionMode mode)
    {
        RecordingDeviceContext other;
        const GdiObject font = other.CreateFont(LineFontSpec(line.style, mode, Scale(mode)));
        other.SelectObject(font);
        const TextMetrics m = other.GetTextMetrics();
        // The distance from one line's top to the next: the height of the font plus the leading it
        // asks for between lines.
        return m.tmHeight + m.tmExternalLeading;
    }

    LabelDocument label;
    std::array<LineFieldRef, maxLines> refs{};
    Bitmap picture{40, 20};
    RecordingDeviceContext dc;
};

// The longer side is taken as 30 cm and the shorter as 21 cm. The font scale follows the vertical
// scale, divided by 30.25, so it changes with the page's orientation: 7016 / 30 in portrait, 4960
// / 21 in landscape.
TEST(LabelScale, PageIsTakenAsA4WhicheverWayRound)
{
    const DeviceScale portrait = ComputePrintScale(4960, 7016);
    EXPECT_NEAR(portrait.xScale.ToDouble(), 4960 / 21.0, 1e-9);
    EXPECT_NEAR(portrait.yScale.ToDouble(), 7016 / 30.0, 1e-9);
    EXPECT_NEAR(portrait.fontScale.ToDouble(), 7016 / 30.0 / 30.25, 1e-9);

    const DeviceScale landscape = ComputePrintScale(7016, 4960);
    EXPECT_NEAR(landscape.xScale.ToDouble(), 7016 / 30.0, 1e-9);
    EXPECT_NEAR(landscape.yScale.ToDouble(), 4960 / 21.0, 1e-9);
    EXPECT_NEAR(landscape.fontScale.ToDouble(), 4960 / 21.0 / 30.25, 1e-9);

    // A square page counts as portrait.
    EXPECT_NEAR(ComputePrintScale(3000, 3000).xScale.ToDouble(), 3000 / 21.0, 1e-9);

    const DeviceScale screen = PreviewScale();
    // The preview scale is fixed and differs by direction: 28 pixels per centimetre across, 29
    // down.
    EXPECT_EQ(screen.xScale.ToDouble(), 28.0);
    EXPECT_EQ(screen.yScale.ToDouble(), 29.0);
}

TEST_F(LabelRendererTest, LabelBoxes)
{
    const LabelBox print = Box(Print);
    // 5 cm are 500 units, added to 12.7. The box keeps its fraction; cutting off happens when
    // something is drawn.
    EXPECT_NEAR(print.right.ToDouble(), 512.7, 1e-9);
    EXPECT_NEAR(print.bottom.ToDouble(), 330.6, 1e-9);
    // The print inset is a tenth of a centimetre. In the preview it is 3 pixels at any label size.
    EXPECT_NEAR(print.dx.ToDouble(), 10.0, 1e-9);
    EXPECT_NEAR(print.dy.ToDouble(), 10.0, 1e-9);

    struct Case {
        double width, length;
        int left, top, right, bottom;
    };
    // Centred on (240, 130); a big label keeps left >= 0 and top >= 20.
    for (const Case& c : {Case{5, 3, 170, 86, 311, 174}, Case{16, 9, 16, 20, 465, 282},
                          Case{20, 25, 0, 20, 561, 746}}) {
        label.widthCm = Real6::FromDouble(c.width);
        label.lengthCm = Real6::FromDouble(c.length);
        const LabelBox box = PreviewLabelBox(label);
        EXPECT_EQ(box.left.ToDouble(), c.left) << c.width;
        EXPECT_EQ(box.top.ToDouble(), c.top) << c.width;
        EXPECT_EQ(box.right.ToDouble(), c.right) << c.width;
        EXPECT_EQ(box.bottom.ToDouble(), c.bottom) << c.width;
        EXPECT_EQ(box.dx.ToDouble(), 3);
        EXPECT_EQ(box.dy.ToDouble(), 3);
    }
}

// Styles 1 and 3 draw one outline, 2 and 4 two, 5 and 6 one thick outline; 3, 4 and 6 have rounded
// corners. Style 0 draws nothing in print, but a plain outline in the preview, with the pen
// already selected. Numbers above 6 draw nothing in either mode.
TEST_F(LabelRendererTest, BorderFiguresPensAndCorners)
{
    struct Case {
        ExpansionMode mode;
        int style;
        Lines figures;
    };
    // The end of the recorded pen call for palette colour 1, which the fixture sets as border
    // colour.
    const std::string red = ",colour=255,0,0)";
    const Case cases[] = {
        {Print, 0, {}},
        {Print, 1, {"CreatePen(width=4" + red, "Rectangle(12,30,512,330)"}},
        {Print,
         2,
         {"CreatePen(width=3" + red, "Rectangle(12,30,512,330)", "Rectangle(22,40,502,320)"}},
        {Print, 3, {"CreatePen(width=4" + red, "RoundRect(12,30,512,330,20,20)"}},
        {Print,
         4,
         {"CreatePen(width=3" + red, "RoundRect(12,30,512,330,20,20)",
          "RoundRect(22,40,502,320,18,18)"}},
        {Print, 5, {"CreatePen(width=7" + red, "Rectangle(12,30,512,330)"}},
        {Print, 6, {"CreatePen(width=7" + red, "RoundRect(12,30,512,330,20,20)"}},
        {Print, 7, {}},
        {Preview, 0, {"Rectangle(170,86,311,174)"}},
        {Preview, 1, {"CreatePen(width=3" + red, "Rectangle(170,86,310,173)"}},
        {Preview,
         2,
         {"CreatePen(width=2" + red, "Rectangle(171,88,311,175)", "Rectangle(174,91,308,172)"}},
        {Preview, 3, {"CreatePen(width=3" + red, "RoundRect(170,86,310,173,9,9)"}},
        {Preview,
         4,
         {"CreatePen(width=2" + red, "RoundRect(171,88,311,175,9,9)",
          "RoundRect(174,91,308,172,8,8)"}},
        {Preview, 5, {"CreatePen(width=5" + red, "Rectangle(172,89,309,173)"}},
        {Preview, 6, {"CreatePen(width=5" + red, "RoundRect(172,89,309,173,9,9)"}},
        {Preview, 7, {}},
    };
    for (const Case& c : cases) {
        label.borderStyle = static_cast<std::uint8_t>(c.style);
        dc.Clear();
        // Compared after drawing: the border must put the earlier pen back, or its own deleted pen
        // would stay selected.
        const GdiObject penBefore = dc.CurrentPen();
        Draw(c.mode);
        EXPECT_EQ(Only({"CreatePen", "Rectangle", "RoundRect"}), c.figures)
            << "style " << c.style << (c.mode == Print ? " print" : " preview");
        EXPECT_EQ(dc.CurrentPen(), penBefore);
        // As many pens are deleted as were created. One pen left over per drawing would use up GDI
        // objects with repeated painting.
        EXPECT_EQ(dc.CallsOf("CreatePen").size(),
                  static_cast<std::size_t>(
                      std::count_if(dc.Calls().begin(), dc.Calls().end(), [](const DrawCall& call) {
                          return call.line.starts_with("DeleteObject(pen");
                      })));
    }
}

// The position code decides which offsets count. Position 1 fills the label, 3 lies in the top
// left corner, 5 moves the picture down, 7 to the right, 9 and 11 in both directions. In the
// preview case for 5 an x of 1.2 cm is given and has no effect. Wider borders move the picture
// inwards and make it smaller.
TEST_F(LabelRendererTest, PicturePlacementAndDestination)
{
    label.bitmap.present = true;
    label.bitmap.widthCm = Real6::FromDouble(2.0);
    label.bitmap.lengthCm = Real6::FromDouble(1.0);
    struct Case {
        ExpansionMode mode;
        int position, style;
        double x, y;
        bool fit;
        std::string blit;
    };
    // Preview: L 170, T 86, PW 141, PH 88, picture 56 x 29 pixels. Print: corner (12, 30),
    // picture 200 x 100 units, insets 10.
    const Case cases[] = {
        {Preview, 1, 0, 0, 0, true, "StretchBlt(171,87,139,86,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 3, 0, 0, 0, true, "StretchBlt(171,87,56,29,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 4, 0, 0, 0, false, "BitBlt(171,87,56,29,src=40x20,0,0,SRCCOPY)"},
        {Preview, 5, 0, 1.2, 0.5, true, "StretchBlt(171,101,56,29,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 7, 0, 1.5, 0, true, "StretchBlt(212,87,56,29,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 9, 0, 1.5, 0.5, true, "StretchBlt(212,101,56,29,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 11, 0, 1.5, 0.5, true, "StretchBlt(213,102,56,29,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 11, 0, 4, 2.5, true, "StretchBlt(283,160,27,14,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 11, 0, 4, 2.5, false, "BitBlt(283,160,27,14,src=40x20,0,0,SRCCOPY)"},
        {Preview, 3, 1, 0, 0, true, "StretchBlt(172,88,53,26,src=40x20,0,0,40,20,SRCCOPY)"},
        {Preview, 3, 5, 0, 0, true, "StretchBlt(175,92,48,21,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 1, 0, 0, 0, true, "StretchBlt(12,30,500,300,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 3, 0, 0, 0, false, "BitBlt(12,30,200,100,src=40x20,0,0,SRCCOPY)"},
        {Print, 5, 0, 0, 0.5, true, "StretchBlt(12,80,200,100,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 7, 0, 1.5, 0, true, "StretchBlt(162,30,200,100,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 9, 0, 1.5, 0.5, true, "StretchBlt(162,80,199,100,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 11, 0, 4, 2.5, true, "StretchBlt(412,280,100,50,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 3, 3, 0, 0, true, "StretchBlt(14,32,195,95,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 3, 2, 0, 0, true, "StretchBlt(24,42,176,76,src=40x20,0,0,40,20,SRCCOPY)"},
        {Print, 3, 6, 0, 0, true, "StretchBlt(24,42,176,76,src=40x20,0,0,40,20,SRCCOPY)"},
    };
    for (const Case& c : cases) {
        label.bitmap.position = static_cast<std::uint8_t>(c.position);
        label.borderStyle = static_cast<std::uint8_t>(c.style);
        label.bitmap.xCm = Real6::FromDouble(c.x);
        label.bitmap.yCm = Real6::FromDouble(c.y);
        // Chooses the call: StretchBlt squeezes the whole 40 x 20 source into the target, even if
        // the target was cut at the edge. BitBlt copies pixel for pixel and shows just the part
        // that fits.
        label.bitmap.fitToSize = c.fit;
        dc.Clear();
        Draw(c.mode);
        EXPECT_EQ(Only({"BitBlt", "StretchBlt"}), Lines{c.blit})
            << "position " << c.position << " style " << c.style
            << (c.mode == Print ? " print" : " preview");
    }

    // No picture drawn while the label has none attached, or when none could be loaded.
    label.bitmap.present = false;
    dc.Clear();
    Draw(Preview);
    EXPECT_TRUE(Only({"BitBlt", "StretchBlt"}).empty());
}

// One inset is 3 pixels in the preview and 10 units in print. The double borders, styles 2 and 4,
// need two insets so that the text clears the inner outline. Style 5 takes two in the preview but
// one in print. In the preview 85 + 3 gives a top of 88 and 85 + 6 gives 91.
TEST_F(LabelRendererTest, TextStartsOneOrTwoInsetsIn)
{
    AddLine("A");
    struct Case {
        ExpansionMode mode;
        int style;
        int left, top, right;
    };
    // Preview: first textY = T - 1 = 85. Print: first textY = trunc(30.6) = 30.
    const Case cases[] = {
        {Preview, 0, 173, 88, 308}, {Preview, 1, 174, 88, 308}, {Preview, 3, 174, 88, 308},
        {Preview, 2, 177, 91, 305}, {Preview, 5, 177, 91, 305}, {Print, 0, 22, 40, 502},
        {Print, 1, 22, 40, 502},    {Print, 5, 22, 40, 502},    {Print, 6, 22, 40, 502},
        {Print, 2, 32, 50, 492},    {Print, 4, 32, 50, 492},
    };
    for (const Case& c : cases) {
        label.borderStyle = static_cast<std::uint8_t>(c.style);
        dc.Clear();
        Draw(c.mode);
        const auto drawn = Drawn();
        ASSERT_EQ(drawn.size(), 1u);
        // The first three arguments of a recorded DrawText are the left, top and right of its
        // rectangle.
        EXPECT_EQ(drawn[0].args[0], c.left) << "style " << c.style;
        EXPECT_EQ(drawn[0].args[1], c.top) << "style " << c.style;
        EXPECT_EQ(drawn[0].args[2], c.right) << "style " << c.style;
    }
}

// A line is measured first, and the measured rectangle is then limited to the inner edges before
// the text is drawn. Lines below the label are still processed and not skipped, which the equal
// counts of measured and drawn calls show.
TEST_F(LabelRendererTest, LinesAreCutAtTheInnerRightAndBottomEdges)
{
    // A 1 cm label: preview T = 115, PH = 30, inner bottom 142; print inner bottom
    // trunc(130.6 - 10) = 120. Four lines of 20 overrun it; the second is empty.
    label.lengthCm = Real6::FromDouble(1.0);
    AddLine(std::string(80, 'W'), 0, 20);
    // Empty text still takes up a full step, so the lines after it keep their places.
    AddLine("", 0, 20);
    AddLine("third", 0, 20);
    AddLine("fourth", 0, 20);
    AddLine("fifth", 0, 20);
    for (const auto& [mode, innerRight, innerBottom] :
         {std::tuple{Preview, 308, 142}, std::tuple{Print, 502, 120}}) {
        dc.Clear();
        Draw(mode);
        // One step serves for all lines because they share face and size. With mixed sizes each
        // line would add its own.
        const int step = LineStep(label.line(1), mode);
        std::vector<DrawCall> measured, drawn;
        for (const DrawCall& call : dc.CallsOf("DrawText"))
            (static_cast<unsigned>(call.args[4]) & DT_CALCRECT ? measured : drawn).push_back(call);
        ASSERT_EQ(measured.size(), 5u);
        ASSERT_EQ(drawn.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k) {
            // Elements 0 to 3 are the rectangle passed in, 4 the format and 5 to 8 the rectangle
            // after the call.
            const auto& m = measured[k].args; // given rect, format, resulting rect
            const auto& d = drawn[k].args;
            // Each top is the first top plus k steps, so the positions add up without loss from
            // line to line.
            EXPECT_EQ(m[1], measured[0].args[1] + static_cast<int>(k) * step) << k;
            EXPECT_EQ(d[0], m[5]);
            EXPECT_EQ(d[1], m[6]);
            // The right edge is the label's inner edge and not the measured one, so that centred
            // and right-aligned text has the full width to work with.
            EXPECT_EQ(d[2], innerRight) << k;
            // The bottom is the smaller of the text's own and the inner edge: a line that fits
            // keeps its measured height.
            EXPECT_EQ(d[3], std::min(m[8], innerBottom)) << k;
        }
        EXPECT_GT(measured[0].args[7], innerRight);    // the long line ran past the edge
        EXPECT_GE(drawn[4].args[1], drawn[4].args[3]); // the last line lies below: nothing shows
    }
}

// In print the font size is multiplied by the font scale and cut to a whole number; in the preview
// it is used as the height directly. The other properties pass through alike in both modes.
TEST_F(LabelRendererTest, FontsPerMode)
{
    LineStyle style;
    style.faceName = "Times New Roman";
    style.fontSize = 15;
    style.bold = 1;
    style.italic = 1;
    style.underline = 1;
    style.charSet = 2;
    style.pitchAndFamily = 18;
    // 100 units/cm printer: fontScale 100 / 30.25, 15 x 3.3058 = 49.59.
    const FontSpec print = LineFontSpec(style, Print, ComputePrintScale(2100, 3000));
    EXPECT_EQ(print.height, 49);
    const FontSpec preview = LineFontSpec(style, Preview, PreviewScale());
    EXPECT_EQ(preview.height, 15);
    for (const FontSpec& fontSpec : {print, preview}) {
        EXPECT_EQ(fontSpec.weight, 700);
        EXPECT_TRUE(fontSpec.italic);
        EXPECT_TRUE(fontSpec.underline);
        EXPECT_FALSE(fontSpec.strikeOut);
        EXPECT_EQ(fontSpec.charSet, 2);
        EXPECT_EQ(fontSpec.pitchAndFamily, 18);
        EXPECT_EQ(fontSpec.faceName, "Times New Roman");
    }
    style.bold = 0;
    // The style's bold flag becomes a weight: 700 when set, 400 when not.
    EXPECT_EQ(LineFontSpec(style, Preview, PreviewScale()).weight, 400);

    // One font per line, created, selected, given back and deleted.
    AddLine("eins", 0, 12);
    AddLine("zwei", 0, 30);
    const GdiObject fontBefore = dc.CurrentFont();
    Draw(Print);
    const auto fonts = dc.CallsOf("CreateFont");
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].args[0], 39); // trunc(12 x 3.3058)
    EXPECT_EQ(fonts[1].args[0], 99); // trunc(30 x 3.3058)
    // The earlier font must be selected again before a line's font is deleted, since a selected
    // GDI object should not be deleted.
    EXPECT_EQ(dc.CurrentFont(), fontBefore);
    EXPECT_EQ(
        std::count_if(dc.Calls().begin(), dc.Calls().end(),
                      [](const DrawCall& c) { return c.line.starts_with("DeleteObject(font"); }),
        2);
    // In opaque mode GDI would fill the area behind the characters with the background colour and
    // cover what is drawn there.
    EXPECT_EQ(dc.GetBkMode(), BkMode::Transparent);
}

TEST_F(LabelRendererTest, AlignmentAndEmptyLabel)
{
    // Without lines neither a font nor a text call may appear, yet the background mode is set all
    // the same.
    Draw(Preview); // no lines: border only
    EXPECT_TRUE(dc.CallsOf("DrawText").empty());
    EXPECT_TRUE(dc.CallsOf("CreateFont").empty());
    EXPECT_EQ(dc.GetBkMode(), BkMode::Transparent);

    AddLine("links");
    AddLine("mitte");
    AddLine("rechts");
    label.line(2).style.alignment = 2;
    label.line(3).style.alignment = 3;
    dc.Clear();
    Draw(Preview);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 3u);
    // The format flags are the last argument and are joined with "|", so everything from the last
    // comma on is the alignment to compare.
    EXPECT_EQ(drawn[0].line.substr(drawn[0].line.rfind(',')), ",DT_SINGLELINE|DT_LEFT)");
    EXPECT_EQ(drawn[1].line.substr(drawn[1].line.rfind(',')), ",DT_SINGLELINE|DT_CENTER)");
    EXPECT_EQ(drawn[2].line.substr(drawn[2].line.rfind(',')), ",DT_SINGLELINE|DT_RIGHT)");
}

// Colours are chosen line by line in the order of drawing, and an invalid number leaves the last
// choice standing. The third line therefore takes the purple of the entry before it, and moving
// lines about would change its colour.
TEST_F(LabelRendererTest, LineColours)
{
    AddLine("gruen", 3);
    AddLine("$", 2);          // a variable-only line takes its entry's colour
    AddLine("ungueltig", 12); // outside the palette: the colour chosen last stays
    VariableList& list = label.variableLists[0];
    list.line = 2;
    list.entryCount = 1;
    list.entries[0].text.Assign("Eintrag");
    // Entry colour 5 wins over the line's own colour 2, because the line holds nothing but the
    // variable.
    list.entries[0].colour = 5;
    label.borderStyle = 1;

    Draw(Preview);
    EXPECT_EQ(Only({"SetTextColor"}), (Lines{"SetTextColor(0,128,0)", "SetTextColor(128,0,128)",
                                             "SetTextColor(128,0,128)"}));
    EXPECT_EQ(dc.CallsOf("CreatePen")[0].line, "CreatePen(width=3,colour=255,0,0)");

    dc.Clear();
    Draw(Print, true);
    EXPECT_EQ(Only({"SetTextColor"}), (Lines{"SetTextColor(0,128,0)", "SetTextColor(128,0,128)",
                                             "SetTextColor(128,0,128)"}));

    // Colour printing off: border and every line in black.
    dc.Clear();
    // The switch for colour printing overrides line, entry and border colours alike. The invalid
    // colour 12 also ends up black, not as a leftover.
    Draw(Print, false);
    EXPECT_EQ(Only({"SetTextColor"}),
              (Lines{"SetTextColor(0,0,0)", "SetTextColor(0,0,0)", "SetTextColor(0,0,0)"}));
    EXPECT_EQ(dc.CallsOf("CreatePen")[0].line, "CreatePen(width=4,colour=0,0,0)");

    // Number 10 is still in the palette. For a number outside it the second argument comes back
    // unchanged, which lets the caller keep its current colour.
    EXPECT_EQ(PaletteColour(10), RgbColour(0, 0, 128));
    EXPECT_EQ(PaletteColour(12, RgbColour(1, 2, 3)), RgbColour(1, 2, 3));
}

// Text before the variable, the entry and the text after it are drawn separately, because one
// DrawText call can use just one colour. Each piece begins where the measured width of the one
// before ends.
TEST_F(LabelRendererTest, MixedColourLineIsDrawnInThreePieces)
{
    // The stored prefix keeps its number placeholder: "Nr £ = " is drawn, not "Nr 7 = ".
    AddLine("Nr \xA3 = $!", 2);
    NumberSeries& series = label.numberSeries[0];
    series.start = Real6::FromDouble(7);
    series.step = Real6::FromDouble(1);
    series.end = Real6::FromDouble(99);
    series.line = 1;
    VariableList& list = label.variableLists[0];
    list.line = 1;
    list.entryCount = 1;
    list.entries[0].text.Assign("Anna");
    list.entries[0].colour = 1;

    for (const auto& [mode, left] : {std::pair{Preview, 173}, std::pair{Print, 22}}) {
        for (const int alignment : {1, 3}) {
            label.line(1).style.alignment = static_cast<std::uint8_t>(alignment);
            dc.Clear();
            Draw(mode, true);
            const LabelLine& line = label.line(1);
            const int right = mode == Preview ? 308 : 502;
            // For right alignment the width of the fully expanded text, "Nr 7 = Anna!", is taken
            // off the right edge. The pieces are then placed with their own widths, so the drawn
            // prefix with its placeholder and the width used for the start come from different
            // texts.
            const int start =
                alignment == 1 ? left : right - Extent(line, mode, "Nr 7 = Anna!").width;
            const int afterPrefix = start + Extent(line, mode, "Nr \u00A3 = ").width;
            const int afterEntry = afterPrefix + Extent(line, mode, "Anna").width;

            // Blue for the line, red for the entry and blue again. The third call is needed, or
            // the rest of the line would stay red.
            EXPECT_EQ(
                Only({"SetTextColor"}),
                (Lines{"SetTextColor(0,0,255)", "SetTextColor(255,0,0)", "SetTextColor(0,0,255)"}));
            const auto drawn = Drawn();
            ASSERT_EQ(drawn.size(), 3u);
            EXPECT_EQ(drawn[0].text, "Nr \u00A3 = ");
            EXPECT_EQ(drawn[1].text, "Anna");
            EXPECT_EQ(drawn[2].text, "!");
            EXPECT_EQ(drawn[0].args[0], start);
            EXPECT_EQ(drawn[1].args[0], afterPrefix);
            EXPECT_EQ(drawn[2].args[0], afterEntry);
            for (const DrawCall& piece : drawn) {
                EXPECT_EQ(piece.args[1], drawn[0].args[1]); // one top for all pieces
                // All pieces share the label's right edge as their limit, so text too long for the
                // label is cut there whichever piece it falls in.
                EXPECT_EQ(piece.args[2], right);
                // Left alignment even for the right-aligned line: its start was worked out
                // beforehand, and aligning each piece to the right would lay them over one
                // another.
                EXPECT_EQ(piece.line.substr(piece.line.rfind(',')), ",DT_SINGLELINE|DT_LEFT)");
            }
        }
    }

    // Printing without colours draws the expanded line whole, in black.
    dc.Clear();
    // With one colour for everything there is no reason to split the line. The expanded text is
    // used here, so the series number 7 appears in place of its placeholder.
    Draw(Print, false);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "Nr 7 = Anna!");
    EXPECT_EQ(Only({"SetTextColor"}), Lines{"SetTextColor(0,0,0)"});
}

} // namespace
} // namespace vg

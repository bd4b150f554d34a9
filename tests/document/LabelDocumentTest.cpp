/*
 * Drives ResetToNewLabel and DefaultLineStyle with a SettingsFile filled through its setters. The
 * first test loads a LabelDocument with leftover content, resets it and compares it with a freshly
 * constructed one, so anything that survives the reset shows up as a difference. Width, length,
 * border style and border colour are the exception and must pass through unchanged. The second
 * test checks that the face number selects both the font name and its pitch and family.
 */
#include "document/LabelDocument.h"

#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

using namespace vg;

TEST(LabelDocument, NewLabelTakesTheDefaultsAndKeepsSizeAndBorder)
{
    SettingsFile settings;
    settings.setDefaultFace(1);
    settings.setDefaultSize(20);
    settings.setDefaultColour(3);
    settings.setDefaultBold(true);
    settings.setDefaultItalic(true);

    // A label full of an earlier label's content; the new-label dialog has set size and border.
    LabelDocument label;
    label.lineCount = 42;
    for (LabelLine& l : label.lines) {
        l.text.Assign("alt");
        // Every member differs from the style expected below, for example size 99 against 20 and
        // colour 7 against 3, so a member the reset skipped would be noticed.
        l.style = LineStyle{"Wingdings", 2, 99, 0, 1, 0, 3, 7, 2};
    }
    for (VariableList& list : label.variableLists) {
        for (VariableEntry& e : list.entries)
            e = VariableEntry{ShortString<25>("x"), 5};
        list.entryCount = 100;
        list.line = 9;
    }
    for (NumberSeries& s : label.numberSeries)
        s = NumberSeries{Real6::FromDouble(1), Real6::FromDouble(2), Real6::FromDouble(3), 4, 2, 8};
    label.dataFileLinked = true;
    label.dataFileName.Assign("kunden.dbf");
    label.bitmap = BitmapPlacement{true,
                                   11,
                                   false,
                                   Real6::FromDouble(1),
                                   Real6::FromDouble(2),
                                   Real6::FromDouble(3),
                                   Real6::FromDouble(4),
                                   ShortString<40>("logo.bmp")};
    label.printSetting.name.Assign("alt");
    label.printSetting.rows = 4;
    label.widthCm = Real6::FromDouble(7.1);
    label.lengthCm = Real6::FromDouble(6.9);
    label.borderStyle = 6;
    label.borderColour = 2;

    LabelState state;
    // This earlier scale must not survive: the reset leaves 28 across and 29 down.
    state.screenScaleX = Real6::FromDouble(1);
    ResetToNewLabel(label, state, settings);

    LabelDocument expected;
    // Only the four kept values and the line styles are set here. The rest stays as constructed,
    // which lets the final comparison cover fields that have no check of their own.
    expected.widthCm = Real6::FromDouble(7.1);
    expected.lengthCm = Real6::FromDouble(6.9);
    expected.borderStyle = 6;
    expected.borderColour = 2;
    // In member order: face, character set 0, size 20, italic 1, underline 0, bold 1, alignment 1,
    // colour 3, pitch and family 49. Face 1 gives both the name and the 49.
    const LineStyle style{"Courier New", 0, 20, 1, 0, 1, 1, 3, 49};
    for (LabelLine& l : expected.lines)
        l.style = style;
    EXPECT_EQ(label.line(1).style, style);
    EXPECT_EQ(label.line(100), expected.line(100));
    EXPECT_EQ(label.variableLists, expected.variableLists);
    // An unused series has 100 digits, not 0.
    EXPECT_EQ(label.numberSeries[2].digits, 100);
    EXPECT_EQ(label.bitmap, BitmapPlacement{});
    EXPECT_TRUE(label == expected);

    EXPECT_TRUE(state.labelOpen);
    EXPECT_TRUE(state.modified);
    EXPECT_EQ(state.screenScaleX, Real6::FromDouble(28.0));
    EXPECT_EQ(state.screenScaleY, Real6::FromDouble(29.0));
}

TEST(LabelDocument, DefaultStyleFollowsTheFace)
{
    SettingsFile settings;
    const struct {
        int face;
        const char* name;
        int pitchAndFamily;
    } cases[] = {{0, "Arial", 34}, {1, "Courier New", 49}, {2, "Times New Roman", 18}};
    for (const auto& c : cases) {
        settings.setDefaultFace(c.face);
        const LineStyle style = DefaultLineStyle(settings);
        EXPECT_EQ(style.faceName, c.name);
        EXPECT_EQ(style.pitchAndFamily, c.pitchAndFamily);
        // Only the face was set, so size 15 and bold off are what an untouched SettingsFile
        // yields.
        EXPECT_EQ(style.fontSize, 15);
        EXPECT_EQ(style.bold, 0);
        EXPECT_EQ(style.alignment, 1);
    }
}

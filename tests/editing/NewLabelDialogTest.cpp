/*
 * Drives the dialog for a new label through its control numbers, as a user would, and checks what
 * ends up in the document. The fixture hands the same label and settings to the dialog; a test
 * opens it, edits the size fields 102 and 103 or picks from the lists 101, 106 and 111, then
 * leaves by OK or Cancel. The label may change only at an accepted OK, so the tests compare whole
 * documents before and after. The session must exist while a dialog runs, because message boxes
 * and help requests are recorded there and not shown.
 */
#include "editing/NewLabelDialog.h"

#include "document/LabelDocument.h"
#include "platform/MessageBox.h"
#include "platform/TestHooks.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

using namespace vg;

class NewLabelDialogTest : public ::testing::Test {
protected:
    TestSession session;
    SettingsFile settings; // the defaults of a fresh settings file
    LabelDocument label;

    // A label that New must not touch beyond its size, border and colour.
    void SetUp() override
    {
        label.lineCount = 3;
        label.widthCm = Real6::FromDouble(7.0);
        label.lengthCm = Real6::FromDouble(3.0);
        label.borderStyle = 2;
        label.borderColour = 5;
        label.line(1).text.Assign("Erste Zeile");
    }
};

TEST_F(NewLabelDialogTest, OffersTheNamedFormatsWithTheDefaultSelected)
{
    NewLabelDialog dialog(nullptr, label, settings);
    test::Open(dialog);
    ASSERT_EQ(dialog.ItemCount(101), 9);
    EXPECT_EQ(dialog.ItemText(101, 0), "4.8 X 2.3");
    EXPECT_EQ(dialog.ItemText(101, 8), "8.9 X 4.8");
    EXPECT_EQ(dialog.SelectedIndex(101), 0);
    EXPECT_EQ(dialog.GetText(102), "4.80");
    EXPECT_EQ(dialog.GetText(103), "2.30");
    EXPECT_EQ(dialog.ItemCount(106), 7);
    // The fixture's label has border 2 and colour 5, yet both lists start at 0: the dialog does
    // not preselect the label's present values.
    EXPECT_EQ(dialog.SelectedIndex(106), 0);
    EXPECT_EQ(dialog.ItemCount(111), 12);
    EXPECT_EQ(dialog.SelectedIndex(111), 0);
    EXPECT_EQ(dialog.Title(), "Neue Etikette");
}

TEST_F(NewLabelDialogTest, PreselectsTheSettingsDefaultSlotAndFollowsTheChoice)
{
    // Slots in the settings count from 1 and list rows from 0, so slot 3 selects row 2, "3.5 X
    // 1.9".
    settings.setDefaultLabelFormat(3);
    NewLabelDialog dialog(nullptr, label, settings);
    test::Open(dialog);
    EXPECT_EQ(dialog.SelectedIndex(101), 2);
    EXPECT_EQ(dialog.ItemText(101, 2), "3.5 X 1.9");
    EXPECT_EQ(dialog.GetText(102), "3.50");
    EXPECT_EQ(dialog.GetText(103), "1.90");

    test::ChooseItem(dialog, 101, 5); // "7.1 X 6.9"
    EXPECT_EQ(dialog.GetText(102), "7.10");
    EXPECT_EQ(dialog.GetText(103), "6.90");
}

TEST_F(NewLabelDialogTest, ShowsAndReadsAPointOnAGermanDesktop)
{
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    NewLabelDialog dialog(nullptr, label, settings);
    test::Open(dialog);
    EXPECT_EQ(dialog.GetText(102), "4.80");
    EXPECT_EQ(dialog.GetText(103), "2.30");
    // The comma is the decimal sign of this locale and is refused all the same: one message box,
    // and the dialog stays open.
    test::Replace(dialog, 103, "10,5");
    test::Click(dialog, Dialog::IdOk);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(session.MessageBoxes().size(), 1u);
    test::Replace(dialog, 103, "10.5");
    test::Click(dialog, Dialog::IdOk);
    EXPECT_EQ(dialog.Result(), Dialog::IdOk);
    EXPECT_EQ(label.widthCm, Real6::FromDouble(4.8));
    EXPECT_EQ(label.lengthCm, Real6::FromDouble(10.5));
    // The locale belongs to the whole process, so later tests would inherit it. The checks above
    // are EXPECTs, which do not return, so a failed one still gets here.
    std::setlocale(LC_NUMERIC, before.c_str());
}

TEST_F(NewLabelDialogTest, AcceptsOnlySizesInRange)
{
    struct Case {
        const char* width;
        const char* length;
        bool accepted;
        double storedWidth = 0, storedLength = 0;
    };
    // The limits themselves pass: 20 wide and 25 long. 20.01 and 25.5 are just too large, and 0 is
    // refused while 0.01 is taken. Leading blanks are skipped, but text after the number is not.
    const Case cases[] = {
        {"20", "25", true, 20, 25},
        {"  12.75", "1", true, 12.75, 1},
        {"0.01", "0.01", true, 0.01, 0.01},
        {"20.01", "5", false},
        {"5", "25.5", false},
        {"0", "5", false},
        {"5", "0", false},
        {"-3", "5", false},
        {"10,5", "5", false},
        {"5", "", false},
        {"", "5", false},
        {"5 cm", "5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " / " + c.length);
        LabelDocument target = label;
        NewLabelDialog dialog(nullptr, target, settings);
        test::Open(dialog);
        test::Replace(dialog, 102, c.width);
        test::Replace(dialog, 103, c.length);
        // Emptied just before OK, so that the box count below belongs to this click alone.
        session.ClearLog();
        test::Click(dialog, Dialog::IdOk);
        if (c.accepted) {
            EXPECT_FALSE(dialog.IsOpen());
            EXPECT_EQ(dialog.Result(), Dialog::IdOk);
            EXPECT_EQ(target.widthCm, Real6::FromDouble(c.storedWidth));
            EXPECT_EQ(target.lengthCm, Real6::FromDouble(c.storedLength));
            EXPECT_TRUE(session.MessageBoxes().empty());
        } else {
            EXPECT_TRUE(dialog.IsOpen());
            ASSERT_EQ(session.MessageBoxes().size(), 1u);
            const MessageBoxRecord& box = session.MessageBoxes()[0];
            EXPECT_EQ(box.text, "Falsche oder unvollständige Eingaben.");
            EXPECT_EQ(box.caption, "Fehler");
            EXPECT_EQ(box.flags & 0xF0u, MB_ICONEXCLAMATION);
            EXPECT_EQ(dialog.GetText(102), c.width); // the entries stay as typed
            EXPECT_EQ(dialog.GetText(103), c.length);
            // A refusal stores neither value. With "5" and "25.5" the width alone would be valid,
            // but it must remain 7.0.
            EXPECT_EQ(target, label);
            test::Click(dialog, Dialog::IdCancel);
        }
    }
}

TEST_F(NewLabelDialogTest, OkSetsSizeBorderAndColourOnly)
{
    // Comparing with a full copy makes a change to the line count or the text fail too, not just a
    // wrong size.
    LabelDocument expected = label;
    NewLabelDialog dialog(nullptr, label, settings);
    test::Open(dialog);
    test::ChooseItem(dialog, 101, 8); // "8.9 X 4.8"
    test::ChooseItem(dialog, 106, 4);
    test::ChooseItem(dialog, 111, 10);
    test::Click(dialog, Dialog::IdOk);
    ASSERT_EQ(dialog.Result(), Dialog::IdOk);

    expected.widthCm = Real6::FromDouble(8.9);
    expected.lengthCm = Real6::FromDouble(4.8);
    expected.borderStyle = 4;
    expected.borderColour = 10;
    EXPECT_EQ(label, expected);
}

TEST_F(NewLabelDialogTest, CancelChangesNothingAndHelpAsksForItsTopic)
{
    const LabelDocument before = label;
    NewLabelDialog dialog(nullptr, label, settings);
    test::Open(dialog);
    test::Replace(dialog, 102, "9");
    test::ChooseItem(dialog, 106, 3);
    test::Click(dialog, Dialog::IdHelp);
    ASSERT_EQ(session.HelpRequests().size(), 1u);
    EXPECT_EQ(session.HelpRequests()[0].kind, HelpRecord::Kind::Context);
    EXPECT_EQ(session.HelpRequests()[0].file, "vgnr.hlp");
    EXPECT_EQ(session.HelpRequests()[0].context, 11);
    EXPECT_TRUE(dialog.IsOpen());
    test::Click(dialog, Dialog::IdCancel);
    EXPECT_EQ(dialog.Result(), Dialog::IdCancel);
    EXPECT_EQ(label, before);
}

} // namespace

/*
 * Drives the print dialog as a user would and checks what it leaves in the label, the state and
 * the output folder. A test builds a PrintDialog on the fixture's Context(), opens it, types into
 * or clicks controls by id, and reads the result from the controls, Outcome(), the logged message
 * boxes or the PDF. Answers to message boxes and nested dialogs are given to the session before
 * the click that brings them up. OK (1) checks the entries, stores the layout in the label and
 * runs the job; Cancel (2) closes without storing.
 */
#include "render/PrintDialog.h"

#include "PrintFixtures.h"
#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "document/LineFieldBinding.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/TestHooks.h"
#include "render/FirstLabelChooser.h"
#include "render/PrintProgressDialog.h"
#include "settings/SettingsFile.h"
#include "support/DbfWriter.h"
#include "support/FileFixtures.h"

#include <gtest/gtest.h>

using namespace vg;
using namespace vg::test;

namespace {

// The label, state, printer and inkjet flag live longer than a dialog, so a test can open a second
// dialog and see what the first one left behind.
class PrintDialogTest : public ::testing::Test {
protected:
    TestSession session;
    TempFolder folder;
    SettingsFile settings; // slot 1 "Standard Einstellung": 2 columns, gaps 0.3 / 0.2, colours
    std::unique_ptr<LabelDocument> label = NumberedLabel(7, 4);
    LabelState state;
    Printer printer;
    bool inkjet = false;

    void SetUp() override
    {
        printer.SelectPdfFile((folder / "out.pdf").string());
        // The stored names differ from the dialog's: rows is the number of columns, rowSpacingCm
        // the gap between columns (control 103) and labelSpacingCm the gap between rows (control
        // 106). The values differ from those of slot 1, so a field that is not refreshed on a
        // choice shows.
        SettingsPrintSlot second;
        second.name.Assign("Bogen 3x7");
        second.rows = Real6::FromDouble(3);
        second.rowSpacingCm = Real6::FromDouble(0.5);
        second.topMarginCm = Real6::FromDouble(1.25);
        second.leftMarginCm = Real6::FromDouble(0.75);
        second.labelSpacingCm = Real6::FromDouble(0);
        second.printColours = Real6::FromDouble(0);
        // Slots count from 1 and list items from 0, so slot 2 is item 1 of control 108.
        settings.setPrintSlot(2, second);
    }

    // The dialog works on the fixture's own objects through this context: after OK the tests find
    // the new layout in label and the changes in state.modified and inkjet. The data file and the
    // selection are null here; a test that merges data sets them itself.
    PrintContext Context()
    {
        return {*label, state, settings, nullptr, nullptr, nullptr, printer, inkjet};
    }

    struct Shown {
        std::string count, columnGap, top, left, rowGap;
        int columns, setting;
        bool colours;
    };
    // The initializers follow the order of Shown's members, not that of the control ids. The
    // column list begins with 1, so its index gets 1 added; the setting stays a plain index and is
    // -1 when no stored setting is selected.
    static Shown Read(const PrintDialog& d)
    {
        return {d.GetText(101), d.GetText(103),           d.GetText(104),       d.GetText(105),
                d.GetText(106), d.SelectedIndex(102) + 1, d.SelectedIndex(108), d.IsChecked(107)};
    }
};

TEST_F(PrintDialogTest, OpensWithTheSettingsDefaultOrTheLabelsOwnLayout)
{
    {
        // The label's printSetting has no name yet, so the values come from slot 1 of the
        // settings.
        PrintDialog dialog(nullptr, Context());
        test::Open(dialog);
        EXPECT_EQ(dialog.Title(), "Etiketten drucken");
        ASSERT_EQ(dialog.ItemCount(102), 20);
        EXPECT_EQ(dialog.ItemText(102, 0), " 1");
        EXPECT_EQ(dialog.ItemText(102, 19), "20");
        ASSERT_EQ(dialog.ItemCount(108), 2);
        EXPECT_EQ(dialog.ItemText(108, 0), "Standard Einstellung");
        const Shown s = Read(dialog);
        EXPECT_EQ(s.count, "1");
        EXPECT_EQ(s.columns, 2);
        EXPECT_EQ(s.setting, 0);
        EXPECT_EQ(s.columnGap, "0.30");
        EXPECT_EQ(s.top, "0.00");
        EXPECT_EQ(s.left, "0.00");
        EXPECT_EQ(s.rowGap, "0.20");
        EXPECT_TRUE(s.colours);
        EXPECT_FALSE(dialog.IsChecked(127));
        EXPECT_EQ(dialog.GetText(201), "PDF-Datei");
        EXPECT_EQ(dialog.GetText(202), "FILE:");
        EXPECT_EQ(dialog.FirstLabel(), 1);

        // Choosing another setting shows its values; nothing is stored yet.
        test::ChooseItem(dialog, 108, 1);
        const Shown chosen = Read(dialog);
        EXPECT_EQ(chosen.columns, 3);
        EXPECT_EQ(chosen.columnGap, "0.50");
        EXPECT_EQ(chosen.top, "1.25");
        EXPECT_EQ(chosen.left, "0.75");
        EXPECT_EQ(chosen.rowGap, "0.00");
        EXPECT_FALSE(chosen.colours);
        EXPECT_TRUE(label->printSetting.name.empty());
        test::Click(dialog, 2);
    }
    struct Case {
        const char* name;
        int rows;
        int setting, columns;
    };
    // The label's own layout, with the slot of its name if there is one; stored column
    // counts that would divide by zero or select nothing are kept within 1..20.
    const Case cases[] = {
        {"Bogen 3x7", 4, 1, 4}, {"Eigene", 5, -1, 5}, {"Eigene", 0, -1, 1}, {"Eigene", 25, -1, 20}};
    // The name only picks the list item, while the values come from the label: Bogen 3x7 is stored
    // with 3 columns, yet the label's 4 are shown. A name without a slot gives index -1, and the
    // stored counts 0 and 25 are shown as 1 and 20.
    for (const Case& c : cases) {
        label->printSetting.name.Assign(c.name);
        label->printSetting.rows = static_cast<std::uint8_t>(c.rows);
        label->printSetting.rowSpacingCm = Real6::FromDouble(1.5);
        label->printSetting.topMarginCm = Real6::FromDouble(12.5);
        label->printSetting.leftMarginCm = Real6::FromDouble(0.1);
        label->printSetting.labelSpacingCm = Real6::FromDouble(0.25);
        label->printSetting.printColours = 0;
        inkjet = true;
        PrintDialog dialog(nullptr, Context());
        test::Open(dialog);
        const Shown s = Read(dialog);
        EXPECT_EQ(s.setting, c.setting) << c.name;
        EXPECT_EQ(s.columns, c.columns) << c.rows;
        EXPECT_EQ(s.columnGap, "1.50");
        EXPECT_EQ(s.top, "12.50");
        EXPECT_EQ(s.left, "0.10");
        EXPECT_EQ(s.rowGap, "0.25");
        EXPECT_FALSE(s.colours);
        EXPECT_TRUE(dialog.IsChecked(127));
        test::Click(dialog, 2);
    }
}

TEST_F(PrintDialogTest, WrongEntriesAreRefusedAndChangeNothing)
{
    struct Case {
        int ctl;
        const char* text;
    };
    // The counts are too large, zero, fractional, empty or a word; the lengths are too large,
    // negative, written with a decimal comma or no number. A row gap of -4 would cancel the 4 cm
    // label length and leave a distance of 0 between rows.
    const Case cases[] = {{101, "32001"}, {101, "0"},   {101, "12.5"}, {101, ""},
                          {101, "zwei"},  {103, "18"},  {103, "-0.1"}, {104, "20"},
                          {105, "15"},    {105, "1,5"}, {106, "-4"},   {106, "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ctl) + " " + c.text);
        // The session is shared by all rounds, so without this the check for exactly one message
        // box would fail from the second round on.
        session.ClearLog();
        const LabelDocument before = *label;
        PrintDialog dialog(nullptr, Context());
        test::Open(dialog);
        // Every other entry changed, so a check that stored as it went would show.
        test::Replace(dialog, 103, "1.5");
        test::Replace(dialog, 104, "2");
        test::ChooseItem(dialog, 102, 2);
        // This comes after the valid changes because some cases use 103 or 104 themselves, and
        // their wrong text must be the one that stays.
        test::Replace(dialog, c.ctl, c.text);
        session.AnswerMessageBox(IDOK);
        test::Click(dialog, 1);
        ASSERT_EQ(session.MessageBoxes().size(), 1u);
        EXPECT_EQ(session.MessageBoxes()[0].text, "Falsche oder unvollständige Eingaben.");
        EXPECT_EQ(session.MessageBoxes()[0].caption, "Fehler");
        // The mask 0xF0 keeps the icon bits of the flags and leaves out the button bits.
        EXPECT_EQ(session.MessageBoxes()[0].flags & 0xF0u, MB_ICONEXCLAMATION);
        EXPECT_TRUE(dialog.IsOpen());
        // The wrong text and the other changes stay in the open dialog, so the user can correct
        // the entry instead of starting over.
        EXPECT_EQ(dialog.GetText(c.ctl), c.text);
        EXPECT_EQ(dialog.SelectedIndex(102), 2);
        test::Click(dialog, 2);
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(*label, before);
        EXPECT_FALSE(state.modified);
        EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
    }
}

TEST_F(PrintDialogTest, FieldsTakeFiveCharacters)
{
    PrintDialog dialog(nullptr, Context());
    test::Open(dialog);
    // The sixth character is dropped as it is typed: 100000 becomes 10000, and 0.12345 becomes
    // 0.123 because the point counts too.
    test::Replace(dialog, 101, "100000");
    EXPECT_EQ(dialog.GetText(101), "10000");
    test::Replace(dialog, 106, "0.12345");
    EXPECT_EQ(dialog.GetText(106), "0.123");
    test::Click(dialog, 998);
    ASSERT_EQ(session.HelpRequests().size(), 1u);
    EXPECT_EQ(session.HelpRequests()[0].context, 33);
    test::Click(dialog, 2);
}

TEST_F(PrintDialogTest, OkStoresTheLayoutInTheLabelAndPrints)
{
    PrintDialog dialog(nullptr, Context());
    test::Open(dialog);
    test::Replace(dialog, 101, "7");
    // Choosing a setting loads its row gap of 0, so 0.4 has to be typed afterwards or it would be
    // overwritten. The count of 7 typed before survives, since it is not part of a setting.
    test::ChooseItem(dialog, 108, 1); // "Bogen 3x7"
    test::Replace(dialog, 106, "0.4");
    test::Click(dialog, 127);
    test::Click(dialog, 1);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(session.MessageBoxes().empty());
    EXPECT_EQ(dialog.Outcome().result, PrintResult::Printed);
    EXPECT_EQ(dialog.Outcome().labelsDrawn, 7);
    EXPECT_TRUE(std::filesystem::exists(folder / "out.pdf"));

    const PrintSetting& stored = label->printSetting;
    // The name of the chosen setting is kept although the row gap was edited. The label then holds
    // 0.4 under that name while the slot still holds 0.
    EXPECT_EQ(stored.name.str(), "Bogen 3x7");
    EXPECT_EQ(stored.rows, 3);
    EXPECT_EQ(stored.rowSpacingCm, Real6::FromDouble(0.5));
    EXPECT_EQ(stored.topMarginCm, Real6::FromDouble(1.25));
    EXPECT_EQ(stored.leftMarginCm, Real6::FromDouble(0.75));
    EXPECT_EQ(stored.labelSpacingCm, Real6::FromDouble(0.4));
    EXPECT_EQ(stored.printColours, 0);
    EXPECT_TRUE(state.modified);
    EXPECT_TRUE(inkjet); // kept for the next print

    // The same layout again changes nothing in the label.
    state.modified = false;
    // OK compares the layout with the one in the label, and the modified flag is set only on a
    // difference. The label's own row gap of 0.4 has to come back unchanged through the dialog's
    // text for this to hold.
    PrintDialog again(nullptr, Context());
    test::Open(again);
    EXPECT_TRUE(again.IsChecked(127));
    test::Click(again, 1);
    EXPECT_FALSE(state.modified);
}

TEST_F(PrintDialogTest, FirstLabelChooserSetsWhereTheJobStarts)
{
    PrintDialog dialog(nullptr, Context());
    test::Open(dialog);
    test::ChooseItem(dialog, 108, 1); // 3 columns
    test::Replace(dialog, 101, "2");
    // The handler runs while the click on 27 is being processed, when the chooser is open. It has
    // to close the chooser itself, here with OK.
    session.AnswerDialog([](Dialog& chooser) {
        EXPECT_EQ(chooser.GetText(101), "1");
        test::Replace(chooser, 101, "5");
        test::Click(chooser, 1);
    });
    test::Click(dialog, 27);
    EXPECT_EQ(session.DialogsExecuted(), std::vector<std::string>{"dialog_29"});
    EXPECT_EQ(dialog.FirstLabel(), 5);
    EXPECT_TRUE(dialog.IsOpen());

    // A length that is no number gives the message instead of the chooser.
    test::Replace(dialog, 104, "a");
    session.AnswerMessageBox(IDOK);
    test::Click(dialog, 27);
    // Still one entry, the chooser from the first click, so the second click did not open another.
    EXPECT_EQ(session.DialogsExecuted().size(), 1u);
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_EQ(session.MessageBoxes()[0].text, "Falsche oder unvollständige Eingaben.");

    // The margin must be a number again, or OK would be refused and nothing printed.
    test::Replace(dialog, 104, "1.25");
    test::Click(dialog, 1);
    const PdfContent pdf = ReadPdf(folder / "out.pdf");
    // With the margins and gaps of the setting, N1's label starts at 0.75 + 7 + 0.5 = 8.25 cm
    // across and 1.25 + 4 = 5.25 cm down. The limits of 7 and 5 cm below would fail for a label in
    // the first column or the first row.
    ASSERT_EQ(pdf.words.size(), 2u);
    // Position 5 of three columns is row 2, column 2: right of the first column's label.
    EXPECT_GT(pdf.Find("N1")->xMin, pdf.pageWidth / 21 * 7);
    EXPECT_GT(pdf.Find("N1")->yMin, pdf.pageHeight / 30 * 5);
}

TEST_F(PrintDialogTest, CancelInTheProgressDialogStopsWithoutOutput)
{
    enum class Stop { CancelButton, EscapeKey, CloseBox };
    for (Stop stop : {Stop::CancelButton, Stop::EscapeKey, Stop::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(stop));
        PrintDialog dialog(nullptr, Context());
        bool shown = false;
        // Called from within the click on OK, while the job is at its first label. The captured
        // locals are still alive then, because that click returns after the job has ended.
        dialog.SetOnProgressShown([&](PrintProgressDialog& progress) {
            shown = true;
            EXPECT_EQ(progress.Title(), "Drucken");
            EXPECT_EQ(progress.GetText(101), "Die 1. Etikette wird vorbereitet...");
            EXPECT_TRUE(progress.IsOpen());
            EXPECT_TRUE(dialog.IsWindowEnabled()); // not disabled, only blocked by modality
            if (stop == Stop::CancelButton)
                test::Click(progress, 2);
            else if (stop == Stop::EscapeKey)
                test::PressKeys(progress, "Escape");
            else
                test::PressCloseBox(progress);
            EXPECT_TRUE(progress.IsOpen()); // the job closes it when it has stopped
        });
        test::Open(dialog);
        // Many more labels than one row holds, so a cancel that is ignored shows in labelsDrawn.
        test::Replace(dialog, 101, "300");
        test::Click(dialog, 1);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(dialog.IsOpen());
        EXPECT_EQ(dialog.Outcome().result, PrintResult::Cancelled);
        EXPECT_EQ(dialog.Outcome().labelsDrawn, 2); // the first row, two columns
        EXPECT_TRUE(session.MessageBoxes().empty());
        // Counts the entries of the whole folder, so a temporary file left behind would be noticed
        // as well as out.pdf.
        EXPECT_EQ(EntryCount(folder.path()), 0u);
    }
}

TEST_F(PrintDialogTest, PrinterSetupRefreshesPrinterAndPort)
{
    PrintDialog dialog(nullptr, Context());
    test::Open(dialog);
    // The setup is cancelled and the printer stays the same, so the texts are blanked first;
    // otherwise a missing refresh would go unnoticed.
    dialog.SetText(201, "");
    dialog.SetText(202, "");
    session.AnswerDialog([](Dialog& setup) { test::Click(setup, 2); });
    test::Click(dialog, 90);
    EXPECT_EQ(session.DialogsExecuted(), std::vector<std::string>{"PrinterSetupB"});
    EXPECT_EQ(dialog.GetText(201), printer.DeviceName());
    EXPECT_EQ(dialog.GetText(202), printer.Port());
    test::Click(dialog, 2);
}

TEST_F(PrintDialogTest, PrinterThatFailsGivesOneMessage)
{
    // The folder fehlt does not exist, so the PDF cannot be written. Unlike a wrong entry, this
    // failure closes the dialog after the message.
    printer.SelectPdfFile((folder / "fehlt" / "out.pdf").string());
    PrintDialog dialog(nullptr, Context());
    test::Open(dialog);
    session.AnswerMessageBox(IDOK);
    test::Click(dialog, 1);
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_EQ(session.MessageBoxes()[0].text, "Drucker-Fehler");
    EXPECT_EQ(session.MessageBoxes()[0].caption, "Fehler");
    EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(PrintDialogTest, DataFileThatFailsInTheJobGivesOneMessageAndNoOutput)
{
    DbfWriter writer;
    writer.Field("NAME", 'C', 12);
    for (const char* name : {"Anna", "Bernd", "Clara"})
        writer.Record({name});
    ASSERT_TRUE(writer.WriteTo(folder / "adressen.dbf"));
    DbfTable table;
    ASSERT_EQ(table.Open(folder / "adressen.dbf"), DbfOpenResult::Success);
    RecordSelection selection;
    selection.ResetSelection(table.RecordCount());
    label->line(1).text.Assign("<<NAME>>");
    label->dataFileLinked = true;
    // Needs the line's text and the open table, and fills the references in state that the context
    // hands to the job.
    BindLineFields(*label, table, state.lineFieldRefs);
    // The file loses its records after it was opened.
    std::filesystem::resize_file(folder / "adressen.dbf", table.HeaderLength() + 13);

    PrintContext context = Context();
    context.dataFile = &table;
    context.selection = &selection;
    PrintDialog dialog(nullptr, context);
    test::Open(dialog);
    test::Replace(dialog, 101, "6");
    session.AnswerMessageBox(IDOK);
    test::Click(dialog, 1);
    EXPECT_EQ(dialog.Outcome().result, PrintResult::DataFileError);
    ASSERT_EQ(session.MessageBoxes().size(), 1u);
    EXPECT_EQ(session.MessageBoxes()[0].caption, "dBase Datei Fehler");
    EXPECT_FALSE(dialog.IsOpen());
    // The first record was still readable, yet no partly filled file may remain.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.pdf"));
}

} // namespace

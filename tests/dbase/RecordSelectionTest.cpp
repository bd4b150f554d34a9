/*
 * Tests how records are chosen for printing: a criterion is built in steps, evaluated over a range
 * of records, and the hits are kept as a list. CriterionBuilder takes field, operator and value in
 * that order and writes them into the criterion that RecordSelection owns. Evaluate then reads the
 * raw field texts from the table and fills the found list. The Confirm and Cancel functions play
 * the dialogs' buttons on top of this and answer with a message and whether to close. Tests that
 * need unusual files write their own.
 */
#include "dbase/RecordSelection.h"
#include "dbase/CriterionBuilder.h"
#include "dbase/SelectionDialogSteps.h"

#include "DbfFixture.h"

namespace vg {
namespace {

// Field numbers count from 1 and must follow the order of the Field calls in SetUp.
constexpr int fName = 1, fBetrag = 2, fDatum = 3, fAktiv = 4, fNotiz = 5, fWert = 6;

// Holds an open table of six records and a selection over all of them. The records differ in case,
// umlaut coding and blank fields, so most criteria match some and miss others.
class RecordSelectionTest : public DbfFixture {
protected:
    void SetUp() override
    {
        // The base class makes the folder that Write needs below.
        DbfFixture::SetUp();
        DbfWriter w;
        w.Field("NAME", 'C', 10)
            .Field("BETRAG", 'N', 8, 2)
            .Field("DATUM", 'D', 8)
            .Field("AKTIV", 'L', 1)
            .Field("NOTIZ", 'M', 10)
            .Field("WERT", 'F', 8);
        w.Record({"Meier", "12.50", "19960101", "T"})       // 1
            .Record({"MEIER", "12", "19951231", "F"}, true) // 2, deleted
            .Record({"meier", "", "", "t"})                 // 3, blank number and date
            .Record({"Schmeiers", "0.1", "20000229", "T"})  // 4
            .Record({"M\x81ller", "-3", "19960315", "F"})   // 5, DOS u umlaut
            .Record({"M\xDCLLER", "100", "19960102", "?"}); // 6, Windows U umlaut
        ASSERT_EQ(table.Open(Write("s.dbf", w)), DbfOpenResult::Success);
        // The range starts as 1 to 6; the record count is known only after Open.
        selection.ResetSelection(table.RecordCount());
    }

    // Builds the criterion through the dialogs' steps and evaluates it over the range.
    std::vector<std::uint32_t> Found(int field, int op, const std::string& value,
                                     bool caseSensitive = false)
    {
        // The builder works directly on the selection's criterion, so Evaluate sees the result
        // without any hand-over.
        CriterionBuilder builder(selection.Criterion(), table);
        // An earlier call leaves a complete criterion, which would refuse a new field.
        builder.Clear();
        EXPECT_TRUE(builder.ChooseField(field).accepted);
        EXPECT_TRUE(builder.ChooseOperator(builder.GroupOfField(field), op));
        EXPECT_TRUE(builder.EnterValue(value)) << value;
        selection.Evaluate(table, caseSensitive);
        std::vector<std::uint32_t> found;
        // The found list counts from 1, like the records.
        for (std::uint32_t i = 1; i <= selection.FoundCount(); ++i)
            found.push_back(selection.FoundRecord(i));
        return found;
    }

    DbfTable table;
    RecordSelection selection;
};

using List = std::vector<std::uint32_t>;

// Selection over files of their own.
class SelectionFileTest : public DbfFixture {};

TEST_F(RecordSelectionTest, TextComparisonsUseStoredBytesAndFoldOnlyAtoZ)
{
    struct Case {
        int op;
        std::string value;
        bool caseSensitive;
        List found;
    };
    // Equality compares the whole field of ten characters, so "Meier" finds the padded name and
    // "Meie" finds nothing. Record 2 is marked deleted and still counts as a hit.
    const Case cases[] = {
        {opEqual, "Meier", false, {1, 2, 3}},  {opEqual, "Meier", true, {1}},
        {opEqual, "Meier ", false, {1, 2, 3}}, // padded to the field length either way
        {opEqual, "Meier      x", false, {}},  // longer than the field
        {opEqual, "Meie", false, {}},          {opNotEqual, "meier", false, {4, 5, 6}},
        {opContains, "eie", true, {1, 3, 4}},  {opContains, "EIE", false, {1, 2, 3, 4}},
        {opContains, "EIE", true, {2}},        {opNotContains, "EIE", false, {5, 6}},
        {opEqual, "m\xFCller", false, {}}, // Windows umlaut against the DOS one of record 5
        {opEqual, "M\x81ller", true, {5}}, // the stored bytes match
        {opEqual, "m\xFCller", false, {}}, // the u umlaut is not folded to record 6's capital
        {opEqual, "M\xDCller", false, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Found(fName, c.op, c.value, c.caseSensitive), c.found);
    }
    // Logical fields are compared as text, so the small t of record 3 matches only while case is
    // ignored.
    EXPECT_EQ(Found(fAktiv, opEqual, "T"), (List{1, 3, 4}));
    EXPECT_EQ(Found(fAktiv, opEqual, "T", true), (List{1, 4}));
}

TEST_F(RecordSelectionTest, NumbersAndDatesCompareAsValues)
{
    struct Case {
        int field, op;
        std::string value;
        List found;
    };
    // Comparison is by value: 12 equals the stored "12" but not "12.50". Dates become one number,
    // year, month, day, so 31.12.1995 is 19951231 and lies below 19960101. A blank date is 0 and
    // therefore comes before any real date.
    const Case cases[] = {
        {fBetrag, opNumGreater, "12", {1, 6}},
        {fBetrag, opNumLessEqual, "12.5", {1, 2, 3, 4, 5}},
        {fBetrag, opNumEqual, "12", {2}},
        {fBetrag, opNumLess, "1", {3, 4, 5}}, // a blank number counts as 0
        {fBetrag, opNumEqual, "0.1", {4}},
        {fBetrag, opNumNotEqual, "  0", {1, 2, 4, 5, 6}},
        {fBetrag, opNumGreaterEqual, "-3", {1, 2, 3, 4, 5, 6}},
        {fDatum, opNumEqual, "1.1.1996", {1}},
        {fDatum, opNumGreater, "31.12.1995", {1, 4, 5, 6}},
        {fDatum, opNumLess, "1.1.1996", {2, 3}}, // a blank date is 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Found(c.field, c.op, c.value), c.found);
    }
}

TEST_F(RecordSelectionTest, BuildingStepsFollowTheStates)
{
    SelectionCriterion& c = selection.Criterion();
    CriterionBuilder builder(c, table);

    CriterionBuilder::FieldStep step = builder.ChooseField(fName);
    EXPECT_TRUE(step.accepted);
    // The type names are padded with spaces to one width.
    EXPECT_EQ(step.typeName, "Text         ");
    EXPECT_EQ(step.displayText, "NAME");
    EXPECT_EQ(step.enabledGroup, OperatorGroup::TextLogical);
    EXPECT_EQ(c.buildState, BuildState::FieldChosen);

    // Once chosen, another field snaps back until the criterion is cleared.
    step = builder.ChooseField(fBetrag);
    EXPECT_FALSE(step.accepted);
    // A refused step names the field already chosen, so the list can jump back to it.
    EXPECT_EQ(step.selectField, fName);
    EXPECT_EQ(c.fieldNumber, fName);

    EXPECT_FALSE(builder.EnterValue("Meier")); // no operator yet
    // The operator must come from the group that belongs to the field's type. A refusal changes
    // nothing, and the next line can still choose properly.
    EXPECT_FALSE(builder.ChooseOperator(OperatorGroup::NumberDate, opNumEqual));
    EXPECT_TRUE(builder.ChooseOperator(OperatorGroup::TextLogical, opContains));
    // One operator is taken; a second is refused until Clear.
    EXPECT_FALSE(builder.ChooseOperator(OperatorGroup::TextLogical, opEqual));
    // The trailing space is there because the value is appended directly.
    EXPECT_EQ(builder.DisplayText(), "NAME enth\xE4lt ");
    // An empty value is refused and the state stays, so another can be entered.
    EXPECT_FALSE(builder.EnterValue(""));
    EXPECT_EQ(c.buildState, BuildState::OperatorChosen);

    // The value holds 49 characters. Longer input is cut to that length and still accepted.
    const std::string longInput(60, 'x');
    EXPECT_TRUE(builder.EnterValue(longInput));
    EXPECT_EQ(c.valueText.str(), std::string(49, 'x'));
    EXPECT_EQ(builder.DisplayText(), "NAME enth\xE4lt " + std::string(49, 'x'));
    EXPECT_TRUE(c.IsComplete());
    // A complete criterion takes no second value.
    EXPECT_FALSE(builder.EnterValue("y"));

    builder.Clear();
    EXPECT_EQ(c.buildState, BuildState::Empty);
    EXPECT_EQ(builder.DisplayText(), "");
    step = builder.ChooseField(fDatum);
    EXPECT_TRUE(step.accepted);
    EXPECT_EQ(step.typeName, "Datum        ");
    EXPECT_EQ(step.enabledGroup, OperatorGroup::NumberDate);
    EXPECT_TRUE(builder.ChooseOperator(OperatorGroup::NumberDate, opNumLessEqual));
    EXPECT_EQ(builder.DisplayText(), "DATUM <= ");
}

TEST_F(RecordSelectionTest, MemoAndUnknownFieldsTakeNoOperator)
{
    for (int field : {fNotiz, fWert}) {
        // The reset also empties the criterion, so the second field is accepted without Clear.
        selection.ResetSelection(table.RecordCount());
        CriterionBuilder builder(selection.Criterion(), table);
        const auto step = builder.ChooseField(field);
        EXPECT_TRUE(step.accepted);
        EXPECT_EQ(step.enabledGroup, OperatorGroup::None);
        EXPECT_EQ(step.typeName, field == fNotiz ? "Memo-Feld" : "");
        for (OperatorGroup group : {OperatorGroup::TextLogical, OperatorGroup::NumberDate})
            EXPECT_FALSE(builder.ChooseOperator(group, 1));
        // Without an operator the criterion stays at this state and can never become complete.
        EXPECT_EQ(selection.Criterion().buildState, BuildState::FieldChosen);
    }
}

TEST_F(RecordSelectionTest, ValueInputIsCheckedByFieldType)
{
    struct Case {
        int field;
        std::string typed;
        bool accepted;
        double number;
    };
    // Numbers allow leading spaces, a sign and an exponent, but no trailing space and no decimal
    // comma. A date becomes year * 10000 + month * 100 + day, so 15.3.1996 gives 19960315.
    // Two-digit years are refused, and so is the year 3000.
    const Case cases[] = {
        {fBetrag, "  12.5", true, 12.5},
        {fBetrag, "-3", true, -3},
        {fBetrag, "1e2", true, 100},
        {fBetrag, "12,5", false, 0},
        {fBetrag, "12.5 ", false, 0},
        {fBetrag, "abc", false, 0},
        {fBetrag, ".", false, 0},
        {fDatum, "15.3.1996", true, 19960315},
        {fDatum, "1.1.96", false, 0},
        {fDatum, "32.1.1996", false, 0},
        {fDatum, "1.13.1996", false, 0},
        {fDatum, "0.1.1996", false, 0},
        {fDatum, "1.1.3000", false, 0},
        {fDatum, "1.1", false, 0},
        {fDatum, "1.1.19961", true, 19960101}, // only four year digits are read
        {fAktiv, "?", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        selection.ResetSelection(table.RecordCount());
        CriterionBuilder builder(selection.Criterion(), table);
        builder.ChooseField(c.field);
        // EnterValue refuses everything while no operator is chosen, so a failure here would make
        // the check below meaningless.
        ASSERT_TRUE(builder.ChooseOperator(builder.GroupOfField(c.field), 1));
        EXPECT_EQ(builder.EnterValue(c.typed), c.accepted);
        // The value is kept as a Real6, so the expected number goes through the same rounding
        // before it is compared.
        if (c.accepted)
            EXPECT_DOUBLE_EQ(selection.Criterion().valueNumber.ToDouble(),
                             Real6::FromDouble(c.number).ToDouble());
        else
            EXPECT_EQ(selection.Criterion().buildState, BuildState::OperatorChosen);
    }
}

TEST_F(RecordSelectionTest, EvaluatesOnlyTheRangeAndFallsBackToAllRecords)
{
    // CheckRange does more than check: it stores the range when it is good. Record 1 also matches
    // below but lies outside.
    ASSERT_TRUE(selection.CheckRange("2", "4"));
    selection.SetMode(SelectionMode::FoundRecords);
    EXPECT_EQ(Found(fName, opContains, "eie"), (List{2, 3, 4}));
    EXPECT_EQ(selection.Mode(), SelectionMode::FoundRecords);
    EXPECT_EQ(Found(fName, opEqual, "niemand"), List{});
    // A search without hits switches the mode back; otherwise the selection would point at an
    // empty list.
    EXPECT_EQ(selection.Mode(), SelectionMode::AllRecords);
}

TEST_F(RecordSelectionTest, PositionsRunThroughRangeOrFoundList)
{
    ASSERT_TRUE(selection.CheckRange("5", "6"));
    // A position is a record number in this mode. RecordForPosition takes it by reference and
    // corrects it: after 6 the loop asks for 7, which becomes 5, and counting goes on from there.
    std::int32_t p = selection.FirstPosition();
    List printed;
    for (int label = 0; label < 5; ++label, ++p)
        printed.push_back(*selection.RecordForPosition(p));
    EXPECT_EQ(printed, (List{5, 6, 5, 6, 5}));
    p = 4; // stepping back below the start wraps to the end
    EXPECT_EQ(selection.RecordForPosition(p), 6u);
    // The caller's variable was moved from 4 to 6 as well.
    EXPECT_EQ(p, 6);

    ASSERT_TRUE(selection.CheckRange("1", "6"));
    ASSERT_EQ(Found(fName, opEqual, "meier"), (List{1, 2, 3}));
    selection.SetMode(SelectionMode::FoundRecords);
    // In this mode a position is an index into the found list, so it starts at 1 whatever the
    // record numbers are.
    p = selection.FirstPosition();
    EXPECT_EQ(p, 1);
    printed.clear();
    for (int label = 0; label < 10; ++label, ++p)
        printed.push_back(*selection.RecordForPosition(p));
    EXPECT_EQ(printed, (List{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
    // Index 0 wraps to the last of the three hits.
    p = 0;
    EXPECT_EQ(selection.RecordForPosition(p), 3u);
    EXPECT_EQ(p, 3);
}

TEST_F(RecordSelectionTest, NoRecordWhenNothingIsSelected)
{
    selection.ResetSelection(0);
    // Position 0 stands for an empty selection. RecordForPosition then has no value, so callers
    // must test the result before they use it.
    std::int32_t p = selection.FirstPosition();
    EXPECT_EQ(p, 0);
    EXPECT_EQ(selection.RecordForPosition(p), std::nullopt);
    p = 1;
    EXPECT_EQ(selection.RecordForPosition(p), std::nullopt);

    selection.ResetSelection(6);
    selection.SetMode(SelectionMode::FoundRecords); // with an empty found list
    p = 1;
    EXPECT_EQ(selection.RecordForPosition(p), std::nullopt);
    // Record numbers start at 1, so 0 can mean that there is no such entry.
    EXPECT_EQ(selection.FoundRecord(0), 0u);
    EXPECT_EQ(selection.FoundRecord(1), 0u);
}

TEST_F(RecordSelectionTest, RangeInputsAreChecked)
{
    struct Case {
        std::string start, end;
        bool good;
        std::uint32_t wantStart, wantEnd;
    };
    // An end beyond the last record is cut to 6. Of "0000000025" the first nine characters are
    // read, which gives 2. Each refused input sets the range to the whole file.
    const Case cases[] = {
        {"2", "4", true, 2, 4},          {" 3", "99", true, 3, 6},
        {"0", "5", false, 1, 6},         {"4", "3", false, 1, 6},
        {"7", "9", false, 1, 6},         {"abc", "5", false, 1, 6},
        {"2", "", false, 1, 6},          {"-1", "3", false, 1, 6},
        {"0000000025", "6", true, 2, 6}, // only nine characters are read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + ".." + c.end);
        // Starts from a range that no case expects, so the check shows whether a refusal really
        // resets to 1 to 6 and does not just leave the old range.
        selection.SetRange(3, 3);
        EXPECT_EQ(selection.CheckRange(c.start, c.end), c.good);
        EXPECT_EQ(selection.StartRecord(), c.wantStart);
        EXPECT_EQ(selection.EndRecord(), c.wantEnd);
    }
}

TEST_F(SelectionFileTest, FoundListGrowsBeyondTenThousand)
{
    DbfWriter w;
    w.Field("K", 'C', 1);
    // Odd record numbers get "j": 6173 of the 12345, the last record among them.
    for (int i = 0; i < 12345; ++i)
        w.Record({i % 2 == 0 ? "j" : "n"});
    DbfTable table;
    ASSERT_EQ(table.Open(Write("big.dbf", w)), DbfOpenResult::Success);
    RecordSelection selection;
    selection.ResetSelection(table.RecordCount());
    CriterionBuilder builder(selection.Criterion(), table);
    // The results of these two steps need no check of their own: EnterValue below fails if either
    // was refused.
    builder.ChooseField(1);
    builder.ChooseOperator(OperatorGroup::TextLogical, opEqual);
    ASSERT_TRUE(builder.EnterValue("J"));
    EXPECT_EQ(selection.Evaluate(table, false).foundCount, 6173u);
    EXPECT_EQ(selection.FoundRecord(6173), 12345u);
}

TEST_F(SelectionFileTest, EqualPadsToFieldsLongerThanTheValueCapacity)
{
    DbfWriter w;
    // The value holds at most 49 characters and the field 150. Record 2 differs from blanks only
    // in its last character, so the comparison has to cover the full field length.
    w.Field("TEXT", 'C', 150).Record({"Meier"}).Record({std::string(149, ' ') + "x"});
    DbfTable table;
    ASSERT_EQ(table.Open(Write("long.dbf", w)), DbfOpenResult::Success);
    RecordSelection selection;
    selection.ResetSelection(table.RecordCount());
    CriterionBuilder builder(selection.Criterion(), table);
    builder.ChooseField(1);
    builder.ChooseOperator(OperatorGroup::TextLogical, opEqual);
    ASSERT_TRUE(builder.EnterValue("Meier"));
    selection.Evaluate(table, true);
    ASSERT_EQ(selection.FoundCount(), 1u);
    EXPECT_EQ(selection.FoundRecord(1), 1u);
}

TEST_F(SelectionFileTest, EvaluationOfTruncatedFileReportsReadFailure)
{
    DbfWriter w;
    // The header claims four records and the file ends after two, so the scan over 1 to 4 breaks
    // off.
    w.Field("NAME", 'C', 5).Record({"Anna"}).Record({"Anna"}).RecordCountInHeader(4);
    DbfTable table;
    ASSERT_EQ(table.Open(Write("cut.dbf", w)), DbfOpenResult::Success);
    RecordSelection selection;
    selection.ResetSelection(table.RecordCount());
    CriterionBuilder builder(selection.Criterion(), table);
    builder.ChooseField(1);
    builder.ChooseOperator(OperatorGroup::TextLogical, opEqual);
    ASSERT_TRUE(builder.EnterValue("Anna"));
    // Set beforehand so that the fall-back to all records can be seen at the end.
    selection.SetMode(SelectionMode::FoundRecords);
    const auto outcome = ConfirmSearch(selection, table, "1", "4", false);
    EXPECT_FALSE(outcome.close);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->caption, "dBase Datei Fehler");
    // Both readable records match, yet the hits are thrown away: an incomplete list is not
    // offered.
    EXPECT_EQ(selection.FoundCount(), 0u);
    EXPECT_EQ(selection.Mode(), SelectionMode::AllRecords);
}

// Builds "NAME gleich <value>" up to the given state.
void Build(RecordSelection& selection, const DbfTable& table, BuildState upTo,
           const std::string& value = "meier")
{
    // The states are ordered, so each comparison below adds one more step. Clear comes first
    // because the tests call this repeatedly on one selection.
    CriterionBuilder builder(selection.Criterion(), table);
    builder.Clear();
    builder.ChooseField(fName);
    if (upTo >= BuildState::OperatorChosen)
        builder.ChooseOperator(OperatorGroup::TextLogical, opEqual);
    if (upTo >= BuildState::Complete)
        builder.EnterValue(value);
}

TEST_F(RecordSelectionTest, PrintOptionsConfirmAndCancel)
{
    const auto all = SelectionMode::AllRecords, found = SelectionMode::FoundRecords;

    Build(selection, table, BuildState::Complete);
    // With the mode for found records, confirming checks the range, evaluates the criterion and
    // reports the number of hits while the dialog closes.
    auto outcome = ConfirmPrintOptions(selection, table, "1", "6", found, false);
    EXPECT_TRUE(outcome.close);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->text, "3 Record(s) mit dem angegebenen Wahl-Kriterium gefunden.");
    EXPECT_EQ(outcome.message->caption, "Record gefunden");
    EXPECT_EQ(outcome.message->icon, SelectionIcon::Information);
    EXPECT_EQ(selection.Mode(), found);

    // No hits still close the dialog, but the mode goes back to all records.
    Build(selection, table, BuildState::Complete, "niemand");
    outcome = ConfirmPrintOptions(selection, table, "1", "6", found, false);
    EXPECT_TRUE(outcome.close);
    EXPECT_EQ(outcome.message->text, "Keinen Record mit dem angegebenen Such-Kriterium gefunden.");
    EXPECT_EQ(outcome.message->caption, "Record nicht gefunden");
    EXPECT_EQ(selection.Mode(), all);

    // A wrong range keeps the dialog open and the criterion steps taken.
    Build(selection, table, BuildState::OperatorChosen);
    // The range is checked before the criterion: the criterion is incomplete too, but the message
    // speaks of the range alone.
    outcome = ConfirmPrintOptions(selection, table, "0", "6", found, false);
    EXPECT_FALSE(outcome.close);
    EXPECT_EQ(outcome.message->text, "Falsche Record Angaben.");
    EXPECT_EQ(outcome.message->caption, "Fehler");
    EXPECT_EQ(selection.Criterion().buildState, BuildState::OperatorChosen);

    // An incomplete criterion in mode 2 is refused and discarded.
    outcome = ConfirmPrintOptions(selection, table, "1", "6", found, false);
    EXPECT_FALSE(outcome.close);
    EXPECT_EQ(outcome.message->text, "Falsche Such-Kriterien.");
    EXPECT_TRUE(outcome.criterionDiscarded);
    EXPECT_EQ(selection.Criterion().buildState, BuildState::Empty);
    EXPECT_EQ(selection.Mode(), all);

    // Mode 1 takes the range without evaluating.
    Build(selection, table, BuildState::FieldChosen);
    // All records need no criterion, so the half-built one is dropped without a message.
    outcome = ConfirmPrintOptions(selection, table, "2", "5", all, false);
    EXPECT_TRUE(outcome.close);
    EXPECT_FALSE(outcome.message);
    EXPECT_TRUE(outcome.criterionDiscarded);
    EXPECT_EQ(selection.StartRecord(), 2u);

    selection.SetMode(found); // found list is empty after the failed search above
    Build(selection, table, BuildState::OperatorChosen);
    // Cancelling with an empty found list must not leave the mode for found records switched on.
    CancelPrintOptions(selection);
    EXPECT_EQ(selection.Mode(), all);
    EXPECT_EQ(selection.Criterion().buildState, BuildState::Empty);
    EXPECT_TRUE(selection.Criterion().displayText.empty());
}

TEST_F(RecordSelectionTest, SearchConfirmAndCancel)
{
    Build(selection, table, BuildState::OperatorChosen);
    auto outcome = ConfirmSearch(selection, table, "1", "6", false);
    EXPECT_FALSE(outcome.close);
    EXPECT_EQ(outcome.message->text, "Falsche Such-Kriterien oder falsche Record Angaben.");

    Build(selection, table, BuildState::Complete);
    // The start lies after the end, so the range goes back to the whole file. The criterion stays
    // complete, and the next call uses it without another Build.
    outcome = ConfirmSearch(selection, table, "5", "2", false);
    EXPECT_FALSE(outcome.close);
    EXPECT_EQ(outcome.message->text, "Falsche Such-Kriterien oder falsche Record Angaben.");
    EXPECT_EQ(selection.StartRecord(), 1u);
    EXPECT_EQ(selection.EndRecord(), 6u);

    outcome = ConfirmSearch(selection, table, "2", "6", false);
    EXPECT_TRUE(outcome.close);
    EXPECT_FALSE(outcome.message);
    // Records 1, 2 and 3 match, but the range begins at 2.
    EXPECT_EQ(selection.FoundCount(), 2u);
    EXPECT_EQ(selection.Mode(), SelectionMode::AllRecords); // a search leaves the mode

    Build(selection, table, BuildState::Complete, "niemand");
    // Unlike the print options, a search without hits keeps its dialog open for another try.
    outcome = ConfirmSearch(selection, table, "1", "6", false);
    EXPECT_FALSE(outcome.close);
    EXPECT_EQ(outcome.message->caption, "Record nicht gefunden");

    Build(selection, table, BuildState::OperatorChosen);
    selection.SetMode(SelectionMode::FoundRecords);
    // Cancelling a search discards the criterion but leaves the mode alone.
    CancelSearch(selection);
    EXPECT_EQ(selection.Criterion().buildState, BuildState::Empty);
    EXPECT_EQ(selection.Mode(), SelectionMode::FoundRecords);
}

TEST_F(RecordSelectionTest, ResetEmptiesCriterionAndSelectsAll)
{
    // Leaves a complete criterion and three hits behind, so the reset below has something to
    // empty.
    ASSERT_EQ(Found(fName, opEqual, "meier").size(), 3u);
    selection.SetMode(SelectionMode::FoundRecords);
    OpenPrintOptions(selection); // a display text keeps the mode
    EXPECT_EQ(selection.Mode(), SelectionMode::FoundRecords);
    selection.ResetSelection(6);
    const SelectionCriterion& c = selection.Criterion();
    EXPECT_EQ(c.buildState, BuildState::Empty);
    EXPECT_EQ(c.fieldNumber, 0);
    EXPECT_EQ(c.operatorCode, 0);
    EXPECT_TRUE(c.valueText.empty());
    EXPECT_TRUE(c.displayText.empty());
    EXPECT_TRUE(c.valueNumber.IsZero());
    EXPECT_EQ(selection.Mode(), SelectionMode::AllRecords);
    EXPECT_EQ(selection.StartRecord(), 1u);
    EXPECT_EQ(selection.EndRecord(), 6u);
}

} // namespace
} // namespace vg

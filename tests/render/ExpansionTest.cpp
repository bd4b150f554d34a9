/*
 * Checks how the text of a label line is filled in: dates, number series, variable lists and data
 * file fields. StartExpansion sets the counters for printing or preview, ExpandLine gives the
 * finished text, and then FinishLabel (print) or StepLabel (preview) moves on. In print mode
 * ExpandLine itself advances the series and lists, so a second call on the same line already gives
 * the next label's values. In preview it can be repeated without changing the result. The fixture
 * holds the label, its field bindings, a data table and the record selection, and the tests change
 * these directly.
 */
#include "render/Clock.h"
#include "render/DbfFieldSource.h"
#include "render/PlaceholderExpansion.h"
#include "support/DbfWriter.h"
#include "support/FileFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vg {
namespace {

// Fixes the clock at 5 March 1995, 14:07, for each test and offers helpers that number lines,
// series and lists from 1, as the label does.
class Expansion : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::SetSource([] { return LocalDateTime{1995, 3, 5, 14, 7}; });
    }
    void TearDown() override
    {
        // The source is held by Clock and not by the fixture, so it would outlive the test if it
        // were not taken away here.
        Clock::SetSource({});
        // Closed here, no data file is still open when the members, the temporary folder among
        // them, are destroyed.
        table.Close();
    }

    void SetLine(int line, std::string_view text, std::uint8_t colour = 0)
    {
        label.line(line).text.Assign(text);
        label.line(line).style.colour = colour;
        label.lineCount = std::max<std::int16_t>(label.lineCount, static_cast<std::int16_t>(line));
    }

    // With the default of 100 digits the tests expect plain numbers such as 1, while 3 digits give
    // 010. The series stays bound to its line until it is set again.
    void SetSeries(int s, double start, double step, double end, int line, int digits = 100,
                   int decimals = 0)
    {
        NumberSeries& series = label.numberSeries[s - 1];
        series.start = Real6::FromDouble(start);
        series.step = Real6::FromDouble(step);
        series.end = Real6::FromDouble(end);
        series.line = static_cast<std::uint8_t>(line);
        series.digits = static_cast<std::uint8_t>(digits);
        series.decimals = static_cast<std::uint8_t>(decimals);
    }

    void SetList(int l, int line, const std::vector<std::pair<std::string, std::uint8_t>>& entries)
    {
        VariableList& list = label.variableLists[l - 1];
        list.line = static_cast<std::uint8_t>(line);
        // Entries left over from a longer earlier list stay in the array, but lie beyond the new
        // count.
        list.entryCount = static_cast<std::uint8_t>(entries.size());
        for (std::size_t k = 0; k < entries.size(); ++k) {
            list.entries[k].text.Assign(entries[k].first);
            list.entries[k].colour = entries[k].second;
        }
    }

    // Links the label to a data file of character fields and binds line 1 to it.
    void OpenData(const std::vector<std::pair<std::string, int>>& fields,
                  const std::vector<std::vector<std::string>>& records, std::uint8_t kind = 1,
                  std::uint8_t field1 = 1, std::uint8_t field2 = 2)
    {
        // The ASSERT lines below leave this helper only, not the test that called it. After a
        // failed open the test body goes on with the old binding.
        DbfWriter writer;
        for (const auto& [name, length] : fields)
            writer.Field(name, 'C', static_cast<std::uint8_t>(length));
        for (const auto& record : records)
            writer.Record(record);
        // The running number gives a second call in the same test its own file, so it does not
        // write over the one the table still has open.
        const std::filesystem::path path = folder / ("data" + std::to_string(++fileCount) + ".dbf");
        ASSERT_TRUE(writer.WriteTo(path));
        ASSERT_EQ(table.Open(path), DbfOpenResult::Success);
        // Has to follow Open, because the record count comes from the newly opened table.
        selection.ResetSelection(table.RecordCount());
        label.dataFileLinked = true;
        labelState.lineFieldRefs[0] = LineFieldRef{kind, field1, field2};
    }

    ExpansionSources Sources() const
    {
        // Built anew at each call, so a table closed or a binding changed in between takes effect
        // at the next expansion.
        return ExpansionSources{label, labelState.lineFieldRefs, fieldSource.IfOpen()};
    }

    // Prints `count` labels and gives the text of `line` on each.
    std::vector<std::string> Print(int count, int line = 1)
    {
        // A new state for each call makes all counters begin again, so two Print calls give the
        // same texts if the label and selection are unchanged.
        ExpansionState state;
        StartExpansion(state, ExpansionMode::Print, Sources());
        std::vector<std::string> texts;
        for (int k = 0; k < count; ++k) {
            texts.push_back(ExpandLine(state, line, Sources()).text.str());
            // Comes after the line is expanded, since it moves to the next record: called earlier,
            // the first label would show the second record.
            FinishLabel(state);
        }
        return texts;
    }

    LabelDocument label;
    LabelState labelState;
    DbfTable table;
    RecordSelection selection;
    // Built from table and selection, so it must stay declared after both: members are initialised
    // in the order of their declaration.
    DbfFieldSource fieldSource{table, selection};
    test::TempFolder folder;
    int fileCount = 0;
};

using Texts = std::vector<std::string>;

// The character after DATE picks the format, and anything but 1 to 8 gives format 1. In the long
// cases the date goes in before the placeholder is taken out: 186 + 10 + 7 is 203 characters, the
// cut at 200 leaves "{DAT", and that is no longer removed. With 190 characters in front the date
// ends exactly at 200 and the whole placeholder is cut off.
TEST_F(Expansion, ReplacesTheFirstDatePlaceholderOnly)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{DATE9}", "5.3.95"},
        {"{DATEx}", "5.3.95"},
        {"{DATE0}", "5.3.95"},
        {"am {DATE}!.", "am 5.3.95."}, // seven characters go: the "!" too
        {"{DATE", "5.3.95"},
        {"{DATE2} bis {DATE5}", "05.03.1995 bis {DATE5}"},
        {"Zeit: {DATE7}", "Zeit: 05.03.1995  14:07"},
        {"{date1}", "{date1}"},
        // A date that pushes its placeholder past 200 characters leaves the cut rest alone.
        {std::string(190, 'x') + "{DATE2}", std::string(190, 'x') + "05.03.1995"},
        {std::string(186, 'x') + "{DATE2}", std::string(186, 'x') + "05.03.1995{DAT"},
    };
    for (const auto& [text, expected] : cases) {
        SetLine(1, text);
        EXPECT_EQ(Print(1), Texts{expected}) << text;
    }
}

TEST_F(Expansion, NumberSeriesWrapsOnlyAboveItsEnd)
{
    SetLine(1, "Nr. \xA3");
    SetSeries(1, 1, 1, 3, 1);
    EXPECT_EQ(Print(5), (Texts{"Nr. 1", "Nr. 2", "Nr. 3", "Nr. 1", "Nr. 2"}));

    // The first value is shown without a check against the end. The next one, 6, is above 2 and
    // goes back to the start, so the number stays at 5.
    SetSeries(1, 5, 1, 2, 1); // end below start
    EXPECT_EQ(Print(3), (Texts{"Nr. 5", "Nr. 5", "Nr. 5"}));

    // The values are 10, 7, 4, 1 and -2. Zeros are put in front of the finished text, sign
    // included, so -2 in three digits becomes "0-2".
    SetSeries(1, 10, -3, 20, 1, 3); // counting down never exceeds the end
    EXPECT_EQ(Print(5), (Texts{"Nr. 010", "Nr. 007", "Nr. 004", "Nr. 001", "Nr. 0-2"}));

    // A series that takes no part leaves its placeholder standing instead of removing it.
    SetSeries(1, 1, 0, 3, 1); // step 0: the series takes no part
    EXPECT_EQ(Print(2), (Texts{"Nr. \xA3", "Nr. \xA3"}));

    SetSeries(1, 1, 1, 3, 2); // bound to another line
    EXPECT_EQ(Print(1), Texts{"Nr. \xA3"});
}

// Series 2 is set first, yet series 1 fills the first placeholder: the series number decides, not
// the order of the calls. Series 1 shows one decimal, series 2 is padded to four digits.
TEST_F(Expansion, TwoSeriesOnOneLineFillTheirPlaceholdersInOrder)
{
    SetLine(1, "\xA3/\xA3");
    SetSeries(2, 100, 10, 1000, 1, 4);
    SetSeries(1, 1, 0.5, 9, 1, 100, 1);
    EXPECT_EQ(Print(3), (Texts{"1.0/0100", "1.5/0110", "2.0/0120"}));
}

TEST_F(Expansion, SeriesWithoutPlaceholderStillAdvances)
{
    SetLine(1, "\xA3");
    SetSeries(1, 1, 1, 9, 1);
    SetSeries(2, 50, 1, 99, 1); // finds no second "£" but counts on
    ExpansionState state;
    StartExpansion(state, ExpansionMode::Print, Sources());
    ExpandLine(state, 1, Sources());
    ExpandLine(state, 1, Sources());
    // Two expansions move series 2 from 50 over 51 to 52. The state holds the value the next label
    // would show, and index 1 is series 2.
    EXPECT_EQ(state.numberValue[1].ToDouble(), 52);
}

TEST_F(Expansion, VariableListsAdvanceOncePerLabel)
{
    SetLine(1, "Name: $");
    SetList(1, 1, {{"Anna", 0}, {"Bert", 0}, {"Cora", 0}});
    EXPECT_EQ(Print(4), (Texts{"Name: Anna", "Name: Bert", "Name: Cora", "Name: Anna"}));

    // Without "$" the list still advances; its entries are not shown.
    SetLine(1, "kein Platzhalter");
    ExpansionState state;
    StartExpansion(state, ExpansionMode::Print, Sources());
    ExpandLine(state, 1, Sources());
    ExpandLine(state, 1, Sources());
    SetLine(1, "$");
    // Two expansions without "$" used up Anna and Bert, so the third shows the third entry.
    EXPECT_EQ(ExpandLine(state, 1, Sources()).text.str(), "Cora");
}

// An entry's colour matters in two ways. If the line is nothing but "$", variableOnly is set and
// the whole line can take entryColour. If other text stands around it, mixedColour is set, but
// only where entry and line differ in colour.
TEST_F(Expansion, VariableColourFlags)
{
    SetList(1, 1, {{"rot", 1}, {"schwarz", 0}});
    SetLine(1, "$", 0);
    ExpansionState state;
    StartExpansion(state, ExpansionMode::Print, Sources());
    ExpandedLine only = ExpandLine(state, 1, Sources());
    EXPECT_EQ(only.text.str(), "rot");
    EXPECT_TRUE(only.variableOnly);
    EXPECT_EQ(only.entryColour, 1);
    EXPECT_FALSE(only.mixedColour);

    SetLine(1, "Farbe $", 0);
    // The expansion above already moved the list on. Without a new start this line would show
    // "schwarz" instead of "rot".
    StartExpansion(state, ExpansionMode::Print, Sources());
    ExpandedLine mixed = ExpandLine(state, 1, Sources());
    EXPECT_EQ(mixed.text.str(), "Farbe rot");
    EXPECT_FALSE(mixed.variableOnly);
    EXPECT_TRUE(mixed.mixedColour);
    EXPECT_EQ(mixed.mixedList, 1);

    ExpandedLine same = ExpandLine(state, 1, Sources()); // "schwarz" has the line's colour
    EXPECT_EQ(same.text.str(), "Farbe schwarz");
    EXPECT_FALSE(same.mixedColour);
    EXPECT_FALSE(same.variableOnly);
}

// List 2 is unused and is passed over, so list 3 fills the second "$". On the second label its
// entry has colour 5 against the line's 0, and mixedList gives the list's number counted from 1.
TEST_F(Expansion, TwoListsOnOneLineFillTheirPlaceholdersInOrder)
{
    SetLine(1, "$ und $", 0);
    SetList(1, 1, {{"A", 0}, {"B", 0}});
    SetList(3, 1, {{"x", 0}, {"y", 5}, {"z", 0}});
    ExpansionState state;
    StartExpansion(state, ExpansionMode::Print, Sources());
    EXPECT_EQ(ExpandLine(state, 1, Sources()).text.str(), "A und x");
    ExpandedLine second = ExpandLine(state, 1, Sources());
    EXPECT_EQ(second.text.str(), "B und y");
    EXPECT_TRUE(second.mixedColour);
    EXPECT_EQ(second.mixedList, 3);
}

// The blank goes in when the first value has none of its own: "Hans" and "Muster" are separated,
// "Hans Peter" and "Otto" are not. An empty second value still leaves the blank, hence "Anna ". In
// these widths "Hans" has six blanks of padding, which is three pairs.
TEST_F(Expansion, TwoFieldLineJoinsSingleWordsWithABlank)
{
    SetLine(1, "<<VORNAME>><<NAME>>");
    // Character fields lose their padding in pairs of blanks, so these widths leave none.
    OpenData({{"VORNAME", 10}, {"NAME", 10}},
             {{"Hans", "Muster"}, {"Hans Peter", "Otto"}, {"Anna", ""}}, 2);
    EXPECT_EQ(Print(3), (Texts{"Hans Muster", "Hans PeterOtto", "Anna "}));

    // One field with text around it.
    SetLine(1, "Herr <<NAME>>!");
    // Kind 1 with field 2 reads NAME. The table stays open, and the new Print call starts at the
    // first record again.
    labelState.lineFieldRefs[0] = LineFieldRef{1, 2, 0};
    EXPECT_EQ(Print(2), (Texts{"Herr Muster!", "Herr Otto!"}));
}

// Fields are put in before variables are looked for, so the "$" of the field value "12 $" is
// replaced by the list entry. Changing that order would change the printed text.
TEST_F(Expansion, DollarBroughtInByAFieldIsTakenForTheVariable)
{
    SetLine(1, "<<PREIS>>");
    SetList(1, 1, {{"EUR", 0}});
    OpenData({{"PREIS", 4}}, {{"12 $"}});
    EXPECT_EQ(Print(1), Texts{"12 EUR"});
}

// Three conditions are taken away one at a time: the link to a data file, the binding of the line
// and the open table. Each one missing is enough to leave the placeholder as typed.
TEST_F(Expansion, FieldsStayWithoutDataFileOrBinding)
{
    SetLine(1, "<<NAME>>");
    OpenData({{"NAME", 10}}, {{"Meier"}});
    label.dataFileLinked = false;
    EXPECT_EQ(Print(1), Texts{"<<NAME>>"});

    label.dataFileLinked = true;
    labelState.lineFieldRefs[0].kind = 0;
    EXPECT_EQ(Print(1), Texts{"<<NAME>>"});

    labelState.lineFieldRefs[0].kind = 1;
    table.Close();
    EXPECT_EQ(Print(1), Texts{"<<NAME>>"});
}

TEST_F(Expansion, RecordRangeRunsRoundAndFoldsBackwardsInPreview)
{
    SetLine(1, "<<NR>>");
    OpenData({{"NR", 2}}, {{"R1"}, {"R2"}, {"R3"}, {"R4"}, {"R5"}, {"R6"}, {"R7"}, {"R8"}});
    selection.SetRange(5, 7);
    EXPECT_EQ(Print(4), (Texts{"R5", "R6", "R7", "R5"}));

    ExpansionState state;
    StartExpansion(state, ExpansionMode::Preview, Sources());
    EXPECT_EQ(state.recordCounter, 5);
    ASSERT_TRUE(StepLabel(state, StepDirection::Next, label));
    // Going back needs a label number above 1, which is why Next comes first. The record counter
    // goes from 5 to 6 and back to 5.
    ASSERT_TRUE(StepLabel(state, StepDirection::Previous, label));
    EXPECT_EQ(ExpandLine(state, 1, Sources()).text.str(), "R5");
    // The counter sits below the range only until the next read folds it to the end.
    state.recordCounter = 4;
    EXPECT_EQ(ExpandLine(state, 1, Sources()).text.str(), "R7");
    // The folded value is written back to the state, and since preview does not advance on
    // reading, the next call gives R7 again.
    EXPECT_EQ(state.recordCounter, 7);
    EXPECT_EQ(ExpandLine(state, 1, Sources()).text.str(), "R7");
}

TEST_F(Expansion, FoundRecordsRunRound)
{
    SetLine(1, "<<NR>>");
    OpenData({{"NR", 2}, {"WAHL", 1}}, {{"R1", "N"}, {"R2", "J"}, {"R3", "N"}, {"R4", "J"}});
    SelectionCriterion& criterion = selection.Criterion();
    // The criterion is filled in by hand as finished: field 2, WAHL, equal to "J". This holds for
    // records 2 and 4.
    criterion.buildState = BuildState::Complete;
    criterion.fieldNumber = 2;
    criterion.operatorCode = opEqual;
    criterion.valueText.Assign("J");
    ASSERT_EQ(selection.Evaluate(table, false).foundCount, 2u);
    // Set after Evaluate, so that there are found records to run through; from then on labels use
    // those instead of the range.
    selection.SetMode(SelectionMode::FoundRecords);
    EXPECT_EQ(Print(3), (Texts{"R2", "R4", "R2"}));
}

// Having no record differs from having no data file: the placeholder is replaced by empty text and
// does not stay. This holds for a table without records and for a search that has found none.
TEST_F(Expansion, NoRecordGivesEmptyFields)
{
    SetLine(1, "[<<NAME>>]");
    OpenData({{"NAME", 10}}, {});
    EXPECT_EQ(Print(2), (Texts{"[]", "[]"}));

    OpenData({{"NAME", 10}}, {{"Meier"}});
    selection.SetMode(SelectionMode::FoundRecords); // nothing was found
    EXPECT_EQ(Print(1), Texts{"[]"});
}

TEST_F(Expansion, LineIsCutAt200CharactersAfterEachInsertion)
{
    const std::string value(150, 'v');
    const std::string entry(25, 'e');
    SetLine(1, "<<F>>$" + std::string(54, 'x')); // 60 characters
    SetList(1, 1, {{entry, 0}});
    OpenData({{"F", 150}}, {{value}});
    const std::string text = Print(1).front();
    EXPECT_EQ(text, value + entry + std::string(25, 'x'));
}

TEST_F(Expansion, PreviewStepsEveryCounterBothWays)
{
    SetLine(1, "\xA3 $");
    SetSeries(1, 1, 1, 3, 1);
    SetList(1, 1, {{"a", 0}, {"b", 0}});
    ExpansionState state;
    StartExpansion(state, ExpansionMode::Preview, Sources());
    EXPECT_EQ(state.labelNumber, 1);

    auto shown = [&] { return ExpandLine(state, 1, Sources()).text.str(); };
    EXPECT_EQ(shown(), "1 a");
    EXPECT_EQ(shown(), "1 a"); // painting again shows the same label
    Texts forward;
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(StepLabel(state, StepDirection::Next, label));
        forward.push_back(shown());
    }
    // The series has three values and the list two, so each wraps at its own end: the third step
    // brings the number back to 1 while the list stands at "b".
    EXPECT_EQ(forward, (Texts{"2 b", "3 a", "1 b"}));
    EXPECT_EQ(state.labelNumber, 4);

    StartExpansion(state, ExpansionMode::Preview, Sources());
    state.labelNumber = 2; // allow one step back from the first values
    ASSERT_TRUE(StepLabel(state, StepDirection::Previous, label));
    // One step back from the first values goes round to the last ones: 3 for the series and "b"
    // for the list.
    EXPECT_EQ(shown(), "3 b");
}

// A step refused at either limit must leave all counters alone, or the shown values would no
// longer fit the label number.
TEST_F(Expansion, PreviewLabelNumberStaysWithin1To32000)
{
    SetLine(1, "$");
    SetList(1, 1, {{"a", 0}, {"b", 0}});
    ExpansionState state;
    StartExpansion(state, ExpansionMode::Preview, Sources());
    const std::int32_t firstRecord = state.recordCounter;
    EXPECT_FALSE(StepLabel(state, StepDirection::Previous, label));
    EXPECT_EQ(state.labelNumber, 1);
    EXPECT_EQ(state.variableIndex[0], 1);
    EXPECT_EQ(state.recordCounter, firstRecord);

    state.labelNumber = 31999;
    EXPECT_TRUE(StepLabel(state, StepDirection::Next, label));
    EXPECT_EQ(state.labelNumber, 32000);
    EXPECT_FALSE(StepLabel(state, StepDirection::Next, label));
    EXPECT_EQ(state.labelNumber, 32000);
    // One step was allowed, from 1 to 2. Had the refused step moved the list too, it would have
    // wrapped to 1.
    EXPECT_EQ(state.variableIndex[0], 2);
}

TEST_F(Expansion, PrintStartsAfreshAndFinishLabelMovesOnlyTheRecord)
{
    SetLine(1, "\xA3");
    SetSeries(1, 1, 1, 9, 1);
    SetList(1, 1, {{"a", 0}});
    ExpansionState state;
    StartExpansion(state, ExpansionMode::Print, Sources());
    // Print begins with label number and list index at 0, preview with both at 1; either way the
    // first label shows the first entry.
    EXPECT_EQ(state.labelNumber, 0);
    EXPECT_EQ(state.variableIndex[0], 0);
    EXPECT_EQ(state.recordCounter, 1);
    ExpandLine(state, 1, Sources());
    const ExpansionState before = state;
    FinishLabel(state);
    // The record counter moves on even without a data file. It belongs to the label as a whole,
    // while series and lists advance with the lines they are bound to.
    EXPECT_EQ(state.recordCounter, before.recordCounter + 1);
    EXPECT_EQ(state.numberValue, before.numberValue);
    EXPECT_EQ(state.variableIndex, before.variableIndex);
    EXPECT_EQ(Print(2), (Texts{"1", "2"}));
    EXPECT_EQ(Print(2), (Texts{"1", "2"}));
}

} // namespace
} // namespace vg

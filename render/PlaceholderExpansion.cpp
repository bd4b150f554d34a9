/*
 * Turns the raw text of a label line into the text to draw and keeps the counters that make labels
 * differ. A run begins with StartExpansion; ExpandLine then passes the text through the date,
 * number, field and variable steps, which work on one shared ExpansionState. In print mode the
 * series and list counters move inside ExpandLine, so a line must be expanded exactly once per
 * label, and FinishLabel moves the record. In preview mode ExpandLine leaves the counters alone
 * and StepLabel moves them together, so a label can be redrawn without changing.
 */
#include "render/PlaceholderExpansion.h"

#include "render/DateFormat.h"
#include "render/NumberFormat.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vg {

namespace {

constexpr std::size_t maxLineText = 200;
constexpr std::string_view datePlaceholder = "{DATE";
constexpr std::size_t datePlaceholderLength = 7; // "{DATE" n "}"
constexpr char numberPlaceholder = '\xA3';       // the pound sign
constexpr char variablePlaceholder = '$';

// Brings the text back to 200 characters after an insertion; what is pushed past the limit is
// lost, later placeholders included. The position is clamped because insert throws when it lies
// beyond the end.
void InsertAndCut(std::string& text, std::size_t position, std::string_view value)
{
    text.insert(std::min(position, text.size()), value);
    if (text.size() > maxLineText)
        text.resize(maxLineText);
}

void ExpandDate(std::string& text)
{
    const std::size_t at = text.find(datePlaceholder);
    if (at == std::string::npos)
        return;
    // Format 1 stands unless a digit from 1 to 8 follows "{DATE"; "{DATE3}" gives format 3.
    int format = 1;
    const std::size_t digitAt = at + datePlaceholder.size();
    if (digitAt < text.size() && text[digitAt] >= '1' && text[digitAt] <= '8')
        format = text[digitAt] - '0';
    const std::string date = FormatDate(format);
    InsertAndCut(text, at, date);
    // The placeholder now stands right behind the date, unless the cut at 200 characters took
    // it away. Seven characters go, so a "{DATE" without a digit and "}" takes the character
    // after it along.
    const std::size_t placeholderAt = text.find(datePlaceholder);
    if (placeholderAt != std::string::npos)
        text.erase(placeholderAt, datePlaceholderLength);
}

// The value a series takes for the next label: one step on, back to the start past the end.
Real6 NextSeriesValue(const NumberSeries& series, Real6 value)
{
    // With start 1, end 3 and step 1 the values run 1, 2, 3, 1: the end itself is still used, only
    // a larger value wraps.
    const double next = value.ToDouble() + series.step.ToDouble();
    return next > series.end.ToDouble() ? series.start : Real6::FromDouble(next);
}

void ExpandNumbers(ExpansionState& state, int line, const LabelDocument& label, std::string& text)
{
    for (int s = 0; s < numberSeriesCount; ++s) {
        const NumberSeries& series = label.numberSeries[s];
        if (series.line != line || series.step.IsZero())
            continue;
        Real6& value = state.numberValue[s];
        // The first pound sign left is erased before the number goes in, so two series on one line
        // fill the first and the second sign in series order.
        const std::size_t at = text.find(numberPlaceholder);
        if (at != std::string::npos) {
            text.erase(at, 1);
            InsertAndCut(text, at, FormatNumber(value, series.digits, series.decimals));
        }
        // Advances after use, so the first printed label shows the start value. This happens even
        // when the line has no pound sign.
        if (state.mode == ExpansionMode::Print)
            value = NextSeriesValue(series, value);
    }
}

std::string FieldValue(ExpansionState& state, const FieldSource& fields, int field)
{
    const std::optional<std::uint32_t> record = fields.RecordForPosition(state.recordCounter);
    // A position without a record yields an empty value; the caller still removes the field marks.
    if (!record)
        return {};
    return fields.LabelText(*record, field);
}

// Replaces the first "<<" .. first ">>" by the field's value; false when either is missing.
bool ExpandOneField(ExpansionState& state, const FieldSource& fields, int field, bool appendBlank,
                    std::string& text)
{
    const std::size_t open = text.find("<<");
    const std::size_t close = text.find(">>");
    if (open == std::string::npos || close == std::string::npos)
        return false;
    // Signed because ">>" may stand before "<<": the count is then zero or negative and nothing is
    // erased, where an unsigned count would wrap and take the rest of the line. In "ab<<x>>" open
    // is 2 and close is 5, so 5 characters go.
    const std::ptrdiff_t count =
        static_cast<std::ptrdiff_t>(close) + 2 - static_cast<std::ptrdiff_t>(open);
    if (count > 0)
        text.erase(open, static_cast<std::size_t>(count));
    std::string value = FieldValue(state, fields, field);
    // Keeps the first of two fields apart from the second: "Anna" becomes "Anna ", while a value
    // already holding a blank stays as it is.
    if (appendBlank && value.find(' ') == std::string::npos)
        value += ' ';
    InsertAndCut(text, open, value);
    return true;
}

void ExpandFields(ExpansionState& state, int line, const ExpansionSources& sources,
                  std::string& text)
{
    if (!sources.label.dataFileLinked || sources.fields == nullptr)
        return;
    const LineFieldRef& ref = sources.lineFieldRefs[line - 1];
    if (ref.kind != 1 && ref.kind != 2)
        return;
    const bool twoFields = ref.kind == 2;
    // The first pair of marks must be gone before the second field searches, since both look for
    // the first pair in the text. If the first finds none, the second is not tried.
    if (ExpandOneField(state, *sources.fields, ref.field1, twoFields, text) && twoFields)
        ExpandOneField(state, *sources.fields, ref.field2, false, text);
}

void ExpandVariables(ExpansionState& state, int line, const LabelDocument& label, std::string& text,
                     ExpandedLine& result)
{
    const std::uint8_t lineColour = label.line(line).style.colour;
    for (int l = 0; l < variableListCount; ++l) {
        const VariableList& list = label.variableLists[l];
        if (list.entryCount == 0 || list.line != line)
            continue;
        std::uint8_t& index = state.variableIndex[l];
        // Advances before use, which is why StartExpansion sets 0 for printing: with 3 entries the
        // labels take 1, 2, 3, 1. The list moves on even if the line has no "$".
        if (state.mode == ExpansionMode::Print) {
            ++index;
            if (index > list.entryCount)
                index = 1;
        }
        const std::size_t at = text.find(variablePlaceholder);
        if (at == std::string::npos)
            continue;
        // Keeps the array access within the filled entries should the counter stand outside
        // 1..entryCount.
        const int entryNumber = std::clamp<int>(index, 1, list.entryCount);
        const VariableEntry& entry = list.entries[entryNumber - 1];
        // Tested before the sign is erased. A line that is just "$" takes the entry's colour as a
        // whole, so it is not reported as mixed below.
        if (at == 0 && text.size() == 1) {
            result.variableOnly = true;
            result.entryColour = entry.colour;
        }
        text.erase(at, 1);
        InsertAndCut(text, at, entry.text.view());
        if (entry.colour != lineColour && !result.variableOnly) {
            result.mixedColour = true;
            result.mixedList = static_cast<std::uint8_t>(l + 1);
        }
    }
}

} // namespace

void StartExpansion(ExpansionState& state, ExpansionMode mode, const ExpansionSources& sources)
{
    state.mode = mode;
    const std::uint8_t firstIndex = mode == ExpansionMode::Print ? 0 : 1;
    state.variableIndex.fill(firstIndex);
    for (int s = 0; s < numberSeriesCount; ++s)
        state.numberValue[s] = sources.label.numberSeries[s].start;
    state.recordCounter = sources.fields != nullptr ? sources.fields->FirstPosition() : 1;
    state.labelNumber = mode == ExpansionMode::Print ? 0 : 1;
}

ExpandedLine ExpandLine(ExpansionState& state, int line, const ExpansionSources& sources)
{
    ExpandedLine result;
    if (line < 1 || line > maxLines)
        return result;
    std::string text = sources.label.line(line).text.str();
    // Each step searches what the one before left, inserted text included: a "$" in a field value
    // can be filled by a variable list of this line. Reordering the steps changes such lines.
    ExpandDate(text);
    ExpandNumbers(state, line, sources.label, text);
    ExpandFields(state, line, sources, text);
    ExpandVariables(state, line, sources.label, text, result);
    result.text.Assign(text);
    return result;
}

// Separate from ExpandLine because several lines of one label may show fields of the same record.
void FinishLabel(ExpansionState& state)
{
    ++state.recordCounter;
}

bool StepLabel(ExpansionState& state, StepDirection direction, const LabelDocument& label)
{
    if (direction == StepDirection::Next) {
        // Both limits are tested before any counter moves, so false means the state is unchanged.
        if (state.labelNumber >= maxPreviewLabel)
            return false;
        ++state.labelNumber;
        for (int l = 0; l < variableListCount; ++l) {
            std::uint8_t& index = state.variableIndex[l];
            // An empty list gets 1 here and may get 0 going back; neither is used, as
            // ExpandVariables skips empty lists.
            index = index >= label.variableLists[l].entryCount ? 1 : index + 1;
        }
        for (int s = 0; s < numberSeriesCount; ++s)
            state.numberValue[s] = NextSeriesValue(label.numberSeries[s], state.numberValue[s]);
        ++state.recordCounter;
        return true;
    }

    if (state.labelNumber <= 1)
        return false;
    --state.labelNumber;
    for (int l = 0; l < variableListCount; ++l) {
        std::uint8_t& index = state.variableIndex[l];
        index = index <= 1 ? label.variableLists[l].entryCount : index - 1;
    }
    for (int s = 0; s < numberSeriesCount; ++s) {
        const NumberSeries& series = label.numberSeries[s];
        // Mirrors NextSeriesValue: with start 1, end 3 and step 1, going back from 1 gives 0,
        // which is below the start, so the value becomes 3.
        const double previous = state.numberValue[s].ToDouble() - series.step.ToDouble();
        state.numberValue[s] =
            previous < series.start.ToDouble() ? series.end : Real6::FromDouble(previous);
    }
    --state.recordCounter;
    return true;
}

} // namespace vg

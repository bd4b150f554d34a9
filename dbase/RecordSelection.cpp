/*
 * Decides which records of the data file are in use: a range of record numbers, or the list of
 * records in that range that met the criterion. Evaluate scans the raw bytes of the criterion's
 * field and fills the list; RecordForPosition then turns a running position into a record number
 * according to the mode, wrapping at both ends. ResetSelection stores the record count that
 * CheckRange and RecordForPosition test against. A new range or criterion leaves the found list as
 * it was until Evaluate runs again.
 */
#include "dbase/RecordSelection.h"

#include "dbase/NumberText.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

namespace vg {

namespace {

// Only a-z are folded; umlauts and other letters keep their case.
char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// An empty value is contained in any field, and it equals a field that is all spaces.
bool TextMatches(std::string_view field, const std::string& value, int op)
{
    switch (op) {
    case opEqual:
    case opNotEqual: {
        // The value is padded with spaces to the field's length; a longer value never equals.
        bool equal = value.size() <= field.size() && field.substr(0, value.size()) == value &&
                     field.find_first_not_of(' ', value.size()) == std::string_view::npos;
        // Both codes share one comparison, so for a given field exactly one of them matches.
        return op == opEqual ? equal : !equal;
    }
    case opContains:
        return field.find(value) != std::string_view::npos;
    case opNotContains:
        return field.find(value) == std::string_view::npos;
    default:
        return false;
    }
}

bool NumberMatches(double field, double value, int op)
{
    switch (op) {
    case opNumEqual:
        return field == value;
    case opNumNotEqual:
        return field != value;
    case opNumGreater:
        return field > value;
    case opNumGreaterEqual:
        return field >= value;
    case opNumLess:
        return field < value;
    case opNumLessEqual:
        return field <= value;
    default:
        return false;
    }
}

} // namespace

void RecordSelection::ResetSelection(std::uint32_t recordCount)
{
    criterion_ = SelectionCriterion{};
    mode_ = SelectionMode::AllRecords;
    recordCount_ = recordCount;
    start_ = recordCount > 0 ? 1 : 0;
    end_ = recordCount;
    found_.clear();
}

void RecordSelection::SetRange(std::uint32_t start, std::uint32_t end)
{
    start_ = start;
    end_ = end;
}

RecordSelection::Evaluation RecordSelection::Evaluate(const DbfTable& table, bool caseSensitive)
{
    found_.clear();
    Evaluation result;
    const int field = criterion_.fieldNumber;
    // The found list is already cleared here, so FoundRecords would have nothing to show; the mode
    // falls back with it.
    if (!criterion_.IsComplete() || !table.IsOpen() || field < 1 || field > table.FieldCount()) {
        mode_ = SelectionMode::AllRecords;
        return result;
    }

    const OperatorGroup group = OperatorGroupFor(table.Field(field).typeCode);
    const int op = criterion_.operatorCode;
    bool scanned = false;
    if (group == OperatorGroup::TextLogical) {
        std::string value = criterion_.valueText.str();
        // The value is folded once, each field in the scan below; both sides must be folded or
        // "Abc" would miss "ABC".
        if (!caseSensitive)
            std::transform(value.begin(), value.end(), value.begin(), FoldAscii);
        // A field's length is stored in one byte, so 255 characters at most and this buffer holds
        // any field.
        std::array<char, 256> folded{};
        scanned =
            table.ScanRawText(field, start_, end_, [&](std::uint32_t r, std::string_view raw) {
                std::string_view text = raw;
                if (!caseSensitive) {
                    std::transform(raw.begin(), raw.end(), folded.begin(), FoldAscii);
                    // The view points into the buffer that the next record overwrites; it is used
                    // only within this call.
                    text = std::string_view(folded.data(), raw.size());
                }
                if (TextMatches(text, value, op))
                    found_.push_back(r);
            });
    } else if (group == OperatorGroup::NumberDate) {
        const double value = criterion_.valueNumber.ToDouble();
        scanned =
            table.ScanRawText(field, start_, end_, [&](std::uint32_t r, std::string_view raw) {
                // Both sides are held as the criterion holds its value, so 0.1 meets 0.1.
                const double number =
                    Real6::FromDouble(ParseRealText(raw).value_or(0.0)).ToDouble();
                if (NumberMatches(number, value, op))
                    found_.push_back(r);
            });
    }
    // A failed scan may already have delivered some records; a partial list is not kept.
    if (!scanned)
        found_.clear();
    // A memo field or one of unknown type is never scanned, which is not a read error.
    result.readFailed = !scanned && group != OperatorGroup::None;
    result.foundCount = FoundCount();
    // With matches the mode stays as the caller set it; finding records does not switch to
    // FoundRecords by itself.
    if (found_.empty())
        mode_ = SelectionMode::AllRecords;
    return result;
}

std::int32_t RecordSelection::FirstPosition() const
{
    if (mode_ == SelectionMode::FoundRecords)
        return 1;
    // Without records the range is 0..0, so this gives 0, which RecordForPosition answers with
    // nothing.
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(start_, std::numeric_limits<std::int32_t>::max()));
}

std::optional<std::uint32_t> RecordSelection::RecordForPosition(std::int32_t& position) const
{
    // Positions count through the found list from 1. With three found records position 4 becomes 1
    // and position 0 becomes 3. With an empty list no position passes the last test.
    if (mode_ == SelectionMode::FoundRecords) {
        const auto count = static_cast<std::int64_t>(found_.size());
        if (position > count)
            position = 1;
        if (position < 1)
            position = static_cast<std::int32_t>(count);
        if (position < 1 || position > count)
            return std::nullopt;
        return found_[static_cast<std::size_t>(position - 1)];
    }
    // Signed 64-bit copies, because comparing a negative position with an unsigned 32-bit limit
    // would turn it into a huge number. In the range 5..10 position 11 becomes 5 and position 4
    // becomes 10.
    const std::int64_t start = start_;
    const std::int64_t end = end_;
    if (position > end)
        position = static_cast<std::int32_t>(std::min<std::int64_t>(start, INT32_MAX));
    if (position < start)
        position = static_cast<std::int32_t>(std::min<std::int64_t>(end, INT32_MAX));
    // SetRange stores its limits unchecked, so the record count is tested again here.
    if (position < 1 || static_cast<std::int64_t>(position) > recordCount_)
        return std::nullopt;
    return static_cast<std::uint32_t>(position);
}

std::uint32_t RecordSelection::FoundRecord(std::uint32_t index) const
{
    if (index < 1 || index > found_.size())
        return 0;
    return found_[index - 1];
}

bool RecordSelection::CheckRange(std::string_view startText, std::string_view endText)
{
    auto read = [](std::string_view text) {
        // Leading spaces use up some of the nine characters. Nine digits fit into 32 bits, which
        // the casts below rely on.
        return ParseWholeNumber(text.substr(0, std::min(text.size(), recordInputLength)))
            .value_or(0);
    };
    const std::int64_t start = read(startText);
    std::int64_t end = read(endText);
    const std::int64_t count = recordCount_;
    bool good = start >= 1 && start <= count;
    // With 100 records, "5" and "999" give 5..100. An empty end reads as 0, lies below any valid
    // start and fails the check.
    if (end > count)
        end = count;
    good = good && end >= start;
    if (!good) {
        start_ = count > 0 ? 1 : 0;
        end_ = recordCount_;
        return false;
    }
    start_ = static_cast<std::uint32_t>(start);
    end_ = static_cast<std::uint32_t>(end);
    return true;
}

bool RecordSelection::DiscardIncompleteCriterion()
{
    if (criterion_.IsComplete())
        return false;
    // An Empty criterion is below Complete as well and also gives true. Field number, operator and
    // value keep their contents; the build state alone marks them as not valid.
    criterion_.buildState = BuildState::Empty;
    criterion_.displayText.Clear();
    return true;
}

} // namespace vg

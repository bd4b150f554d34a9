// The record selection of the open data file: range, mode, criterion and the found records.
#pragma once

#include "dbase/DbfTable.h"
#include "dbase/SelectionCriterion.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vg {

enum class SelectionMode : std::uint8_t { AllRecords = 1, FoundRecords = 2 };

// One per process, beside the one DbfTable; not stored in any file.
class RecordSelection {
public:
    // Characters of the start and end record inputs that are read.
    static constexpr std::size_t recordInputLength = 9;

    struct Evaluation {
        std::uint32_t foundCount = 0;
        // A record could not be read; the found list is then empty and the mode AllRecords.
        bool readFailed = false;
    };

    // Empty criterion, AllRecords, range 1..recordCount (0..0 without records).
    void ResetSelection(std::uint32_t recordCount);

    SelectionMode Mode() const { return mode_; }
    void SetMode(SelectionMode mode) { mode_ = mode; }
    std::uint32_t StartRecord() const { return start_; }
    std::uint32_t EndRecord() const { return end_; }
    void SetRange(std::uint32_t start, std::uint32_t end);
    std::uint32_t RecordCount() const { return recordCount_; }

    SelectionCriterion& Criterion() { return criterion_; }
    const SelectionCriterion& Criterion() const { return criterion_; }

    // Tests the complete criterion on every record of the range, reading the criterion field
    // straight from the file; replaces the found list. When nothing matches (or the criterion
    // is not complete) the mode becomes AllRecords.
    Evaluation Evaluate(const DbfTable& table, bool caseSensitive);

    // Position of the first label's record: the start record, or 1 for the found records.
    std::int32_t FirstPosition() const;
    // Folds position back into the selection (the caller keeps the folded value) and gives
    // its record number; nothing when the selection holds no record.
    std::optional<std::uint32_t> RecordForPosition(std::int32_t& position) const;

    std::uint32_t FoundCount() const { return static_cast<std::uint32_t>(found_.size()); }
    // index 1..FoundCount(); 0 for any other index.
    std::uint32_t FoundRecord(std::uint32_t index) const;

    // The range check of both dialogs' OK. Reads the first 9 characters of each input as a
    // whole number (0 when it is none); the start must be 1..record count, an end above the
    // record count is cut to it, and the end must not be below the start. Sets the range and
    // returns true, or resets it to all records and returns false.
    bool CheckRange(std::string_view startText, std::string_view endText);

    // A criterion below Complete goes back to Empty with an empty display text. True when
    // one was discarded.
    bool DiscardIncompleteCriterion();

private:
    SelectionMode mode_ = SelectionMode::AllRecords;
    std::uint32_t start_ = 0;
    std::uint32_t end_ = 0;
    std::uint32_t recordCount_ = 0;
    SelectionCriterion criterion_;
    std::vector<std::uint32_t> found_;
};

} // namespace vg

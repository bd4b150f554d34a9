// Where the field placeholders of a line get their values: the open data file and its record
// selection, seen through the three calls the expansion needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vg {

class FieldSource {
public:
    virtual ~FieldSource() = default;

    // The position of the first label's record (the start record of a range, else 1).
    virtual std::int32_t FirstPosition() const = 0;
    // Folds position back into the selection (the caller keeps the folded value) and gives the
    // record it stands for; no record when the file has none or the found list is empty.
    virtual std::optional<std::uint32_t> RecordForPosition(std::int32_t& position) const = 0;
    // The field's text prepared for a label; empty for a record or field that does not exist.
    virtual std::string LabelText(std::uint32_t record, int field) const = 0;
};

} // namespace vg

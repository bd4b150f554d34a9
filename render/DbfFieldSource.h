// The field source of printing and preview: the open data file and its record selection.
#pragma once

#include "dbase/DbfTable.h"
#include "dbase/RecordSelection.h"
#include "render/FieldSource.h"

namespace vg {

class DbfFieldSource final : public FieldSource {
public:
    DbfFieldSource(const DbfTable& table, const RecordSelection& selection)
        : table_(table), selection_(selection)
    {
    }

    // This source while the data file is open, else null: what ExpansionSources::fields takes.
    const FieldSource* IfOpen() const { return table_.IsOpen() ? this : nullptr; }

    std::int32_t FirstPosition() const override;
    std::optional<std::uint32_t> RecordForPosition(std::int32_t& position) const override;
    std::string LabelText(std::uint32_t record, int field) const override;

private:
    const DbfTable& table_;
    const RecordSelection& selection_;
};

} // namespace vg

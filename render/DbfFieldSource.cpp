/*
 * Answers the expansion's questions by passing them on: positions go to the record selection,
 * texts to the table, whose missing text becomes empty.
 */
#include "render/DbfFieldSource.h"

namespace vg {

std::int32_t DbfFieldSource::FirstPosition() const
{
    return selection_.FirstPosition();
}

std::optional<std::uint32_t> DbfFieldSource::RecordForPosition(std::int32_t& position) const
{
    return selection_.RecordForPosition(position);
}

std::string DbfFieldSource::LabelText(std::uint32_t record, int field) const
{
    return table_.LabelText(record, field).value_or(std::string());
}

} // namespace vg

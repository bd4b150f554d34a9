/*
 * Ties field types to the operators offered for them. OperatorGroupFor picks the group, and the
 * word tables give both the number of operators and the wording, with operator codes counting from
 * 1.
 */
#include "dbase/SelectionCriterion.h"

#include <array>

namespace vg {

namespace {

// The order must follow the operator codes in the header: code 3, opNotEqual, reads index 2, "
// ungleich ". The byte E4 is the a umlaut in code page 1252.
constexpr std::array<std::string_view, 4> textWords{" gleich ", " enth\xE4lt ", " ungleich ",
                                                    " enth\xE4lt nicht "};
constexpr std::array<std::string_view, 6> numberWords{" = ", " <> ", " > ", " >= ", " < ", " <= "};

} // namespace

OperatorGroup OperatorGroupFor(DbfType type)
{
    switch (type) {
    case DbfType::Text:
    case DbfType::Logical:
        return OperatorGroup::TextLogical;
    case DbfType::Number:
    case DbfType::Date:
        return OperatorGroup::NumberDate;
    case DbfType::Memo:
    case DbfType::None:
        break;
    }
    return OperatorGroup::None;
}

int OperatorCount(OperatorGroup group)
{
    switch (group) {
    case OperatorGroup::TextLogical:
        return static_cast<int>(textWords.size());
    case OperatorGroup::NumberDate:
        return static_cast<int>(numberWords.size());
    case OperatorGroup::None:
        break;
    }
    return 0;
}

std::string_view OperatorWord(OperatorGroup group, int code)
{
    // OperatorCount gives 0 for None, so that group always leaves here and never reaches the
    // tables.
    if (code < 1 || code > OperatorCount(group))
        return {};
    const auto index = static_cast<std::size_t>(code - 1);
    return group == OperatorGroup::TextLogical ? textWords[index] : numberWords[index];
}

} // namespace vg

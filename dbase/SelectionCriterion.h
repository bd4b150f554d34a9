// The one criterion of the record selection: a field, an operator and a value.
#pragma once

#include "common/Real6.h"
#include "common/ShortString.h"
#include "dbase/DbfField.h"

#include <cstdint>
#include <string_view>

namespace vg {

// Only a complete criterion is ever evaluated.
enum class BuildState : std::uint8_t {
    Empty = 0,
    FieldChosen = 1,
    OperatorChosen = 2,
    Complete = 3
};

// Which operator buttons belong to a field: text and logical fields compare texts, number and
// date fields compare values. Memo fields and fields of unknown type take no operator.
enum class OperatorGroup : std::uint8_t { None, TextLogical, NumberDate };

OperatorGroup OperatorGroupFor(DbfType type);

// Operator codes of the text group.
inline constexpr int opEqual = 1;       // "Gleich"
inline constexpr int opContains = 2;    // "Enthält"
inline constexpr int opNotEqual = 3;    // "Ungleich"
inline constexpr int opNotContains = 4; // "Enthält nicht"
// Operator codes of the number group.
inline constexpr int opNumEqual = 1;        // "="
inline constexpr int opNumNotEqual = 2;     // "<>"
inline constexpr int opNumGreater = 3;      // ">"
inline constexpr int opNumGreaterEqual = 4; // ">="
inline constexpr int opNumLess = 5;         // "<"
inline constexpr int opNumLessEqual = 6;    // "<="

// Number of operators of a group (4, 6, or 0 for None).
int OperatorCount(OperatorGroup group);
// " gleich ", " enthält ", ... " <= " in code page 1252; empty for a code outside the group.
std::string_view OperatorWord(OperatorGroup group, int code);

struct SelectionCriterion {
    BuildState buildState = BuildState::Empty;
    int fieldNumber = 0; // 1..field count, 0 = none
    int operatorCode = 0;
    ShortString<100> valueText;   // the input as typed
    Real6 valueNumber;            // for number and date fields
    ShortString<100> displayText; // field name without spaces, operator word, value text

    bool IsComplete() const { return buildState == BuildState::Complete; }
};

} // namespace vg

// One field descriptor of an open dBase III+ file, and the German names of the field types.
#pragma once

#include "common/ShortString.h"

#include <cstdint>
#include <string_view>

namespace vg {

// The type letters C, N, D, L and M; any other letter is None.
enum class DbfType : std::uint8_t {
    None = 0,
    Text = 1,
    Number = 2,
    Date = 3,
    Logical = 4,
    Memo = 5
};

struct DbfField {
    ShortString<10> name; // padded with spaces to exactly 10 characters
    DbfType typeCode = DbfType::None;
    std::uint8_t length = 0;       // bytes in the record
    std::uint8_t decimals = 0;     // 0 unless typeCode is Number
    ShortString<45> structureLine; // the line of the structure list
    std::uint32_t offset = 0;      // sum of the lengths of the fields before this one
};

DbfType DbfTypeForLetter(char letter);

// "TEXT", "ZAHLEN", ...; empty for DbfType::None.
std::string_view StructureTypeName(DbfType type);
// "Text         ", "Zahlen       ", ... (13 characters, except "Memo-Feld"); empty for None.
std::string_view CriterionTypeName(DbfType type);

// Padded name, two tabs, type name and a tab (nothing for None), length in 4 places, a tab,
// decimals in 2 places.
ShortString<45> BuildStructureLine(const DbfField& field);

} // namespace vg

/*
 * Maps the type letter of a field descriptor to DbfType, gives the German names for each type, and
 * joins name, type and sizes into the line of the structure list.
 */
#include "dbase/DbfField.h"

#include <cstdio>
#include <string>

namespace vg {

DbfType DbfTypeForLetter(char letter)
{
    // Only capital letters match; a lower-case c gives None like any unknown letter.
    switch (letter) {
    case 'C':
        return DbfType::Text;
    case 'N':
        return DbfType::Number;
    case 'D':
        return DbfType::Date;
    case 'L':
        return DbfType::Logical;
    case 'M':
        return DbfType::Memo;
    default:
        return DbfType::None;
    }
}

std::string_view StructureTypeName(DbfType type)
{
    switch (type) {
    case DbfType::Text:
        return "TEXT";
    case DbfType::Number:
        return "ZAHLEN";
    case DbfType::Date:
        return "DATUM";
    case DbfType::Logical:
        return "LOGISCH";
    case DbfType::Memo:
        return "MEMO";
    case DbfType::None:
        break;
    }
    return {};
}

std::string_view CriterionTypeName(DbfType type)
{
    switch (type) {
    case DbfType::Text:
        return "Text         ";
    case DbfType::Number:
        return "Zahlen       ";
    case DbfType::Date:
        return "Datum        ";
    case DbfType::Logical:
        return "Logisch      ";
    case DbfType::Memo:
        return "Memo-Feld";
    case DbfType::None:
        break;
    }
    return {};
}

ShortString<45> BuildStructureLine(const DbfField& field)
{
    std::string line = field.name.str();
    line += "\t\t";
    // For None both the word and its tab are left out, so the numbers follow the two tabs
    // directly.
    if (field.typeCode != DbfType::None) {
        line += StructureTypeName(field.typeCode);
        line += '\t';
    }
    char numbers[16];
    // Both values are single bytes, so the text has at most 8 characters and fits the buffer. With
    // a 10-character name and LOGISCH, the whole line comes to at most 28 of its 45 characters.
    std::snprintf(numbers, sizeof numbers, "%4u\t%2u", unsigned{field.length},
                  unsigned{field.decimals});
    line += numbers;
    return ShortString<45>(line);
}

} // namespace vg

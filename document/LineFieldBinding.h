// Binding the "<<NAME>>" placeholders of the label's lines to field numbers of the open data
// file, as loading a label and confirming the line editor do.
#pragma once

#include "document/LabelDocument.h"

#include <array>
#include <string>
#include <string_view>

namespace vg {

class DbfTable;

// The placeholder names of one line: kind 0 (none), 1 (one "<<NAME>>") or 2 (two written as
// "<<A>><<B>>"). The first name lies between the first "<<" and the first ">>"; the second is
// looked for in the 12 characters behind the first ">><<", up to a ">>" among them.
struct LineFieldNames {
    int kind = 0;
    std::string first, second; // code page 1252, as written in the line
};

LineFieldNames FindLineFieldNames(std::string_view text);

// Rebuilds the references of lines 1..lineCount. A name is padded with blanks to 10 characters
// and compared, case-sensitively, with the fields' padded names; the first equal field gives
// the number. A name that matches no field (or is longer than 10) leaves its number as it was,
// and a line without placeholders gets kind 0 with its numbers untouched.
void BindLineFields(const LabelDocument& label, const DbfTable& table,
                    std::array<LineFieldRef, maxLines>& refs);

} // namespace vg

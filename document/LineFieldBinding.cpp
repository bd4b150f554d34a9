/*
 * Turns the placeholders in a label's line texts into 1-based field numbers of a data table.
 * BindLineFields walks the lines, has FindLineFieldNames cut out the names and FieldNumber look
 * them up, and writes only into the caller's refs. The numbers come from the table's current field
 * list, so they have to be bound again when another table is opened.
 */
#include "document/LineFieldBinding.h"

#include "dbase/DbfTable.h"

#include <algorithm>

namespace vg {

namespace {
constexpr std::size_t fieldNameWidth = 10;
constexpr std::size_t secondNameWindow = 12;

// The 1-based number of the field with that name, or 0.
std::uint8_t FieldNumber(const std::string& name, const DbfTable& table)
{
    // Without this test the resize below would cut a longer name to 10 characters, which could
    // then match a different field.
    if (name.size() > fieldNameWidth)
        return 0;
    std::string padded = name;
    padded.resize(fieldNameWidth, ' ');
    for (int k = 1; k <= table.FieldCount(); ++k)
        if (table.Field(k).name.view() == padded)
            return static_cast<std::uint8_t>(k);
    return 0;
}
} // namespace

LineFieldNames FindLineFieldNames(std::string_view text)
{
    LineFieldNames names;
    const std::size_t open = text.find("<<");
    const std::size_t close = text.find(">>");
    if (open == std::string_view::npos || close == std::string_view::npos)
        return names;
    // In ">>A<<" the first ">>" stands before the first "<<", so the first name stays empty
    // although the line still gets kind 1.
    if (close >= open + 2)
        names.first = std::string(text.substr(open + 2, close - open - 2));
    const std::size_t join = text.find(">><<");
    if (join == std::string_view::npos) {
        names.kind = 1;
        return names;
    }
    names.kind = 2;
    // A name of 10 characters and its ">>" just fill the window. With no ">>" in it the whole
    // window becomes the name, and a full 12 characters then fail the length test in FieldNumber.
    const std::string_view window = text.substr(join + 4, secondNameWindow);
    names.second = std::string(window.substr(0, window.find(">>")));
    return names;
}

void BindLineFields(const LabelDocument& label, const DbfTable& table,
                    std::array<LineFieldRef, maxLines>& refs)
{
    const int lines = std::clamp<int>(label.lineCount, 0, maxLines);
    for (int i = 1; i <= lines; ++i) {
        LineFieldRef& ref = refs[static_cast<std::size_t>(i - 1)];
        const LineFieldNames names = FindLineFieldNames(label.line(i).text.view());
        ref.kind = static_cast<std::uint8_t>(names.kind);
        if (names.kind == 0)
            continue;
        if (const std::uint8_t n = FieldNumber(names.first, table))
            ref.field1 = n;
        if (names.kind == 2)
            if (const std::uint8_t n = FieldNumber(names.second, table))
                ref.field2 = n;
    }
}

} // namespace vg

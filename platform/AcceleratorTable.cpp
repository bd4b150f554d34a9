// Accelerator resources: "KEYS NUMBER" lines.
#include "platform/AcceleratorTable.h"

#include "platform/Resources.h"
#include "platform/WindowImpl.h"

#include <QKeySequence>

#include <sstream>

namespace vg {

namespace {

// Stored and wanted keys both pass through here, so different spellings of a key compare equal.
// The portable form doesn't depend on the desktop's language.
QKeySequence Normal(const std::string& keys)
{
    return QKeySequence::fromString(ToQ(keys), QKeySequence::PortableText);
}

} // namespace

std::optional<AcceleratorTable> AcceleratorTable::Load(const std::string& resourceName)
{
    std::optional<std::string> text = ReadResource("menus/" + resourceName + ".txt");
    if (!text)
        return std::nullopt;
    return Parse(*text);
}

// One bad line rejects the whole text, so no partly filled table is returned. A text with only
// blank and comment lines gives an empty table, not a failure.
std::optional<AcceleratorTable> AcceleratorTable::Parse(const std::string& text, std::string* error)
{
    std::vector<Accelerator> entries;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string keys;
        // Reading by words skips leading blanks, so an indented "#" also starts a comment.
        if (!(words >> keys) || keys[0] == '#')
            continue;
        int id = 0;
        std::string rest;
        // "Ctrl+K 12" passes, but "Ctrl+K 12x" fails because "x" is left over after the number.
        // Sequences of more than one key combination are refused as well.
        if (!(words >> id) || (words >> rest) || Normal(keys).isEmpty() ||
            Normal(keys).count() != 1) {
            if (error)
                *error = "line " + std::to_string(lineNumber) + ": keys and a number expected";
            return std::nullopt;
        }
        entries.push_back({keys, id});
    }
    return AcceleratorTable(std::move(entries));
}

int AcceleratorTable::CommandFor(const std::string& keys) const
{
    QKeySequence wanted = Normal(keys);
    if (wanted.isEmpty())
        return 0;
    // When keys are listed twice, the earlier entry wins.
    for (const Accelerator& entry : entries_)
        if (Normal(entry.keys) == wanted)
            return entry.id;
    return 0;
}

} // namespace vg

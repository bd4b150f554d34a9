// Menu resources: parsing the text format and showing a menu as a pop-up.
#include "platform/Menu.h"

#include "platform/MenuBuilder.h"
#include "platform/Resources.h"
#include "platform/TestHooks.h"
#include "platform/TestState.h"
#include "platform/WindowImpl.h"

#include <QMenu>

#include <cctype>
#include <sstream>

namespace vg {

namespace {

// Reads a quoted text starting at pos; \t, \" and \\ are the escapes.
bool ReadQuoted(const std::string& line, size_t& pos, std::string& out)
{
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        char c = line[pos++];
        // On success pos stands just behind the closing quote; the callers ignore what follows on
        // the line.
        if (c == '"')
            return true;
        if (c == '\\' && pos < line.size()) {
            char e = line[pos++];
            // Only t has a special meaning; another character after the backslash stands for
            // itself, which covers the quote and the backslash.
            out += e == 't' ? '\t' : e;
        } else {
            out += c;
        }
    }
    // The line ended before the closing quote.
    return false;
}

std::string Trim(const std::string& s)
{
    // The carriage return is trimmed too, so files with Windows line ends parse the same.
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A pop-up's commands are inserted where the pop-up stands, which gives the depth-first order.
void CollectIds(const std::vector<MenuItem>& items, std::vector<int>& ids)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command)
            ids.push_back(item.id);
        else if (item.kind == MenuItem::Kind::Popup)
            CollectIds(item.items, ids);
    }
}

const MenuItem* FindIn(const std::vector<MenuItem>& items, int id)
{
    for (const MenuItem& item : items) {
        // The kind is checked as well, because separators and pop-ups keep the default id 0 and
        // must not match a search for 0.
        if (item.kind == MenuItem::Kind::Command && item.id == id)
            return &item;
        if (item.kind == MenuItem::Kind::Popup)
            if (const MenuItem* found = FindIn(item.items, id))
                return found;
    }
    return nullptr;
}

} // namespace

std::optional<Menu> Menu::Load(const std::string& resourceName)
{
    std::optional<std::string> text = ReadResource("menus/" + resourceName + ".txt");
    if (!text)
        return std::nullopt;
    return Parse(*text);
}

std::optional<Menu> Menu::Parse(const std::string& text, std::string* error)
{
    std::vector<MenuItem> top;
    // The last pointer is the list being filled, the first is the top level. Items are added only
    // to the last list, so an outer vector does not grow while a pop-up inside it is open, and the
    // pointers into it stay valid.
    std::vector<std::vector<MenuItem>*> stack{&top};
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& why) -> std::optional<Menu> {
        if (error)
            *error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        size_t space = line.find(' ');
        std::string word = line.substr(0, space);
        // In ITEM 101 "&Neu" the word ends at 4, so pos starts at 4 and the digits run from 5 to
        // 8. A word standing alone puts pos at the end of the line, and the reads below then fail.
        size_t pos = space == std::string::npos ? line.size() : space;
        if (word == "POPUP") {
            MenuItem item;
            item.kind = MenuItem::Kind::Popup;
            if (!ReadQuoted(line, pos, item.text))
                return fail("pop-up title expected");
            stack.back()->push_back(std::move(item));
            // The pointer is taken after the push, when the item has reached its final place.
            stack.push_back(&stack.back()->back().items);
        } else if (word == "END") {
            // Only the top level is left, so there is no pop-up to close.
            if (stack.size() == 1)
                return fail("END without POPUP");
            stack.pop_back();
        } else if (word == "SEPARATOR") {
            MenuItem item;
            item.kind = MenuItem::Kind::Separator;
            stack.back()->push_back(std::move(item));
        } else if (word == "ITEM") {
            MenuItem item;
            while (pos < line.size() && line[pos] == ' ')
                ++pos;
            size_t start = pos;
            // The cast matters for UTF-8 bytes: isdigit is undefined for negative values.
            while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos])))
                ++pos;
            if (pos == start)
                return fail("command number expected");
            item.id = std::stoi(line.substr(start, pos - start));
            if (!ReadQuoted(line, pos, item.text))
                return fail("item text expected");
            stack.back()->push_back(std::move(item));
        } else {
            return fail("unknown word " + word);
        }
    }
    // A pop-up is still open at the end of the text; the error names the last line read.
    if (stack.size() != 1)
        return fail("POPUP without END");
    return Menu(std::move(top));
}

std::vector<int> Menu::CommandIds() const
{
    std::vector<int> ids;
    CollectIds(items_, ids);
    return ids;
}

const MenuItem* Menu::Find(int id) const
{
    return FindIn(items_, id);
}

int TrackPopupMenu(const Menu& menu, Window& owner, int x, int y)
{
    // In a test session no menu appears; the session supplies the command number.
    if (TestSession* session = TestSession::Current())
        return session->Internal().NextPopupAnswer();
    QWidget* surface = owner.Impl().Surface();
    QMenu popup(surface);
    // Needed only because FillMenu fills a map; the choice is read from the action's own data.
    std::map<int, QAction*> actions;
    FillMenu(popup, menu.Items(), actions);
    // exec blocks until the menu closes and gives null when nothing was chosen, which becomes 0.
    QAction* chosen = popup.exec(surface ? surface->mapToGlobal(QPoint(x, y)) : QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

} // namespace vg

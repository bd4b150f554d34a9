// A menu as resource data: pop-ups, command items and separators, read from resources/menus.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vg {

class Window;

struct MenuItem {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    std::string text;            // UTF-8; "&" marks the mnemonic, a tab separates the key text
    int id = 0;                  // command number of a command item
    std::vector<MenuItem> items; // the contents of a pop-up
};

class Menu {
public:
    Menu() = default;
    explicit Menu(std::vector<MenuItem> items) : items_(std::move(items)) {}

    // The menu resource NAME (":/menus/NAME.txt"); nothing when it is missing or malformed.
    static std::optional<Menu> Load(const std::string& resourceName);
    // The text format of the menu resources:
    //   POPUP "&Etiketten"          a pop-up, up to its END
    //     ITEM 101 "&Neue..."       a command item; \t in the text is the tab, \" a quote
    //     SEPARATOR
    //   END
    // Blank lines and lines starting with # are ignored.
    static std::optional<Menu> Parse(const std::string& text, std::string* error = nullptr);

    const std::vector<MenuItem>& Items() const { return items_; }
    // Every command number, depth first in menu order.
    std::vector<int> CommandIds() const;
    // The command item with that number, or null.
    const MenuItem* Find(int id) const;

private:
    std::vector<MenuItem> items_;
};

// Shows the menu as a pop-up at (x, y) in the client coordinates of the owner and returns the
// command chosen, 0 when none was.
int TrackPopupMenu(const Menu& menu, Window& owner, int x, int y);

} // namespace vg

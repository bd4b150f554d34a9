// Building Qt menus from menu items.
#include "platform/MenuBuilder.h"

#include "platform/WindowImpl.h"

#include <QMenu>

namespace vg {

// Turns a tree of menu items into Qt menus, calling itself for each pop-up. Commands from every
// level land in the caller's single map under their number; when a number occurs twice, the later
// action takes the entry.
void FillMenu(QMenu& menu, const std::vector<MenuItem>& items, std::map<int, QAction*>& actions)
{
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuItem::Kind::Popup: {
            QMenu* sub = menu.addMenu(ToQ(item.text));
            FillMenu(*sub, item.items, actions);
            break;
        }
        case MenuItem::Kind::Command: {
            QAction* action = menu.addAction(ToQ(item.text));
            action->setData(item.id);
            actions[item.id] = action;
            break;
        }
        }
    }
}

} // namespace vg

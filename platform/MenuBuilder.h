// Platform-internal: fills a QMenu from menu items; command actions carry their number.
#pragma once

#include "platform/Menu.h"

#include <map>

class QAction;
class QMenu;

namespace vg {

void FillMenu(QMenu& menu, const std::vector<MenuItem>& items, std::map<int, QAction*>& actions);

} // namespace vg

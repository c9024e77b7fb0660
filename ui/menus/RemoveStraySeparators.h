#pragma once
// Separators left where entries were taken out of a loaded menu: a menu adapted entry by entry
// keeps the separators of the entries it lost, which would open it with a line, end it with one
// or draw two lines in a row.
#include "platform/base/Types.h"

namespace menus {

// In `menu` and every submenu of its tree: removes the separators at the start and at the end
// and every separator that follows another one. A menu of separators only is left empty.
void RemoveStraySeparators(HMENU menu);

}

#pragma once
// The radio marks of the display-mode commands in a loaded menu: the palette's context menu and
// the grid's display-items menu mark the mode they show the same way.
#include "platform/base/Types.h"
#include "thumbnails/windows/DisplayModeCommands.h"

#include <cstdint>
#include <span>

namespace thumbnails {

// In `menu` and every menu nested in it: the command of `mode` radio-checked, the other commands
// of `table` unchecked; entries the table does not name keep their marks.
void MarkDisplayMode(HMENU menu, std::span<const DisplayModeCommand> table, std::int32_t mode);

}

#pragma once
// The options subsystem's keyboard shortcuts: the text of the shortcut the user gave a command in
// the active shortcut scope ("Ctrl+K"). Menus show it after the item's text. Until the subsystem
// registers its answer no command has a shortcut.
#include "platform/base/Types.h"

#include <string>

// Called with a command identifier; answers its shortcut text, empty for none.
using ShortcutTextQuery = std::wstring (*)(UINT command);
void RegisterShortcutTextQuery(ShortcutTextQuery query);
// The shortcut text of `command` in the active scope; empty while no answer is registered.
[[nodiscard]] std::wstring GetShortcutText(UINT command);

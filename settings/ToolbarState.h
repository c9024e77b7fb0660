#pragma once
// The quick-access toolbar and where the main toolbar is docked, both kept in
// "Settings\ToolBars". Commands are stored by name (CommandTable.h), so a stored list survives
// a renumbering of the commands.
#include "platform/base/Types.h"

#include <vector>

namespace Settings {

// "Quick Access Toolbar": command names, "," between the names of a group and "|" between
// groups. Rebuilds `commands` with 0 between groups (never two zeros in a row); unknown names
// and the commands the toolbar never shows are left out. Read on every call; true when the list
// has an entry.
bool GetQuickAccessToolbarButtons(std::vector<UINT>& commands);
// 0 separates groups and -1 is a neutral entry; commands without a name are left out.
void SaveQuickAccessToolbarButtons(const std::vector<int>& commands);

// Mode 1 floats at (Left, Top); modes 2 to 5 are the frame's four docking sides, where Top and
// Left keep the last floating position.
struct MainToolbarDockingState {
    int DockCode = 0;
    int Top = 0;
    int Left = 0;
};

// "MainToolbarDockingState" as "mode|top|left", read once until ResetCache. A text that is not
// exactly three numbers with a mode of 1 to 5 gives {2, 0, 0}.
MainToolbarDockingState GetMainToolbarDockingState();
void SetMainToolbarDockingState(const MainToolbarDockingState& state);

}

#pragma once
// The buttons of the main window's toolbar: which commands, in which order, and for which
// modalities of the current study each one shows. Stored as the text "Main Toolbar" of
// "Settings\ToolBars": entries joined by "|", each a command name ("SEPARATOR" for a separator),
// ";" and either "All" or the modality names joined by ":". The parsed list is cached until
// ResetCache.
#include "platform/base/Types.h"

#include <map>
#include <string>
#include <vector>

namespace Settings {

struct MainToolbarButton {
    UINT Command = 0; // 0 is a separator
    // Modality names with whether the button shows for them; the name "All" stands for every
    // modality, whatever its flag.
    std::map<std::string, bool> Scopes;
};

using MainToolbarButtons = std::vector<MainToolbarButton>;

// The 21 scope names by number: 0 "CR", 1 "CT", ... 19 "XC", 20 "All".
const std::map<int, std::string>& GetModalityNameTable();

// The list the toolbar starts with (separators as 0), used when nothing is stored.
const std::vector<UINT>& GetDefaultMainToolbarCommands();
// Commands every stored list gets, for every modality: open study and close patient.
const std::vector<UINT>& GetRequiredMainToolbarCommands();

// A copy of the cached list, parsed from the store on first use. Unknown command names become
// separators; entries without a scope list and the commands the toolbar never shows are
// dropped; a scope list with an unknown name or with "All" becomes "All" alone; missing
// required commands are appended.
void GetMainToolbarButtons(MainToolbarButtons& buttons);

// Caches the list and writes its text with "MainToolbarVersion" 23. Entries whose command has
// no name are left out.
void SaveMainToolbarButtons(const MainToolbarButtons& buttons);

}

#pragma once
// What the main toolbar makes of the commands it is given: each command's label, whether the
// bar keeps its button at all, and the drop-down class that takes the button's place. Also the
// commands no toolbar list may hold (the quick-access toolbar and the customisation pages ask
// too).
#include "platform/base/Types.h"

#include <vector>

struct CRuntimeClass;

namespace frames {

struct MainToolbarButtonRow {
    UINT command;
    UINT text;                          // string id of the label; 0: a single space
    bool kept;                          // false: the button is taken off the bar
    const CRuntimeClass* dropDownClass; // null: the plain button stays
};

// The fixed rows in their order; made on first use, also when several threads ask first.
const std::vector<MainToolbarButtonRow>& GetMainToolbarButtonTable();
// The row of `command`; a command without one behaves as a row with no text, kept, no class.
MainToolbarButtonRow FindMainToolbarButtonRow(UINT command);
}

// Whether `command` may stand on no toolbar.
bool IsRemovedToolbarCommand(UINT command);
// `commands` in order without the removed ones.
std::vector<UINT> WithoutRemovedToolbarCommands(const std::vector<UINT>& commands);

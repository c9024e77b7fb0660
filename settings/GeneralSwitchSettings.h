#pragma once
// Switches and numbers of "Settings" from "A" to "M" (GeneralSwitchSettings.def), and the cached
// interface scale.
#include "settings/CachedSetting.h"
#include "settings/DisplayServices.h"

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/GeneralSwitchSettings.def"
#include "settings/CatalogueEnd.inc"

enum class ScaleFloor {
    Raw,        // a scale below 1 (follow the system) is returned as it is
    AtLeastOne, // and as 1
};

// The interface scale read once per process from "GUIScale" (0 means follow the system);
// ResetCache leaves it alone.
double GetGUIScale(ScaleFloor floor);
// Writes "GUIScale" with three decimals directly below the root. The running program keeps the
// scale it read first: the new one applies from the next start.
void SetGUIScale(double scale);

}

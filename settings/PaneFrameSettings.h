#pragma once
// Colours and widths of the pane frames, splitters, the MPR colour indicator and the view
// indicator (PaneFrameSettings.def).
#include "settings/CachedSetting.h"

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/PaneFrameSettings.def"
#include "settings/CatalogueEnd.inc"

}

#include "settings/PaneFrameSettings.h"

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/PaneFrameSettings.def"
#include "settings/CatalogueEnd.inc"

}

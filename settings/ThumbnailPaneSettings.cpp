#include "settings/ThumbnailPaneSettings.h"

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/ThumbnailPaneSettings.def"
#include "settings/CatalogueEnd.inc"

}

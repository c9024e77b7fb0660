#pragma once
// Settings of the thumbnail palette, the working area and its menus, the frame's scope and
// relative window/level, the waveform, report and signature panes and the printed page texts
// (ThumbnailPaneSettings.def). The colour palette widths are scaled for the display on every
// call; the cache keeps the stored size.
#include "settings/CachedSetting.h"
#include "settings/DisplayServices.h"

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/ThumbnailPaneSettings.def"
#include "settings/CatalogueEnd.inc"

}

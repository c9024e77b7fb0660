#pragma once
// Settings of what is drawn over views to relate them (SectionLineSettings.def): section lines
// and slabs, reference lines, the cursor cross, overlays, the CPR path and the volume marks of
// the 3D view, with the slab values of the segment kinds.
#include "settings/CachedSetting.h"

#include <string>

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/SectionLineSettings.def"
#include "settings/CatalogueEnd.inc"

// Where the direction mark sits along a section line, as a share of 0 to 0.5 of its length.
double GetSectionDirectionIndicatorPosition();

// The slab value of a segment kind: the integer of that name in "Settings\Slabs" (default 1),
// read once per name until ResetCache.
int GetSlabsSetting(const std::string& name);

}

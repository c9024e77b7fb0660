#pragma once
// Colours and line styles of "Settings" from "A" to "M" (GeneralColourSettings.def), each colour
// with the function that gives its default, and the key-object mark colour.
#include "settings/CachedSetting.h"

namespace Settings {

#include "settings/CatalogueDeclarations.inc"
#include "settings/GeneralColourSettings.def"
#include "settings/CatalogueEnd.inc"

// The mark of key objects and filtered annotations: "AnnotationsFilterColor", which defaults to
// the older "HiKOColor", which defaults to orange. Read once until ResetCache.
Colour GetHiKOColor();
Colour GetDefaultHiKOColor();
// Stores into the cache of GetHiKOColor and writes "AnnotationsFilterColor".
void SetAnnotationsFilterColor(Colour value);

}

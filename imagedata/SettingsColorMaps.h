#pragma once
// The settings store names colour maps through a lookup it declares; these connect that lookup
// to the built-in maps, and convert between the settings' references and map values.
#include "imagedata/ColorMap.h"
#include "settings/ColorMapLookup.h"

namespace ColorMaps {

// Makes the settings' lookup answer with the built-in maps. Called once while the program starts.
void RegisterSettingsColorMapLookup();

// The settings' reference to a map value (empty for an empty value).
ColorMapRef ToSettingsColorMap(const ColorMap& map);
// The map value behind a settings reference; empty when the reference is empty or names a map
// that is not one of the pipeline's.
ColorMap FromSettingsColorMap(const ColorMapRef& reference);

}

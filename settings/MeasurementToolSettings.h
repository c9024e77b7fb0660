#pragma once
// Settings of the measurements, the ROI tools, the structures and the surface matching of
// correlations (MeasurementToolSettings.def). Line styles are codes 0 to 4; a stored code outside
// them reads as -1 and is read again at the next call.
#include "settings/BehaviourSettings.h"
#include "settings/CachedSetting.h"

namespace Settings {

// The brush radius: 15 for a stored value of 0 or less, then within 1 to 50.
constexpr double BrushRadius(double radius)
{
    return ClampReal<1.0, 50.0>(radius <= 0.0 ? 15.0 : radius);
}

#include "settings/CatalogueDeclarations.inc"
#include "settings/MeasurementToolSettings.def"
#include "settings/CatalogueEnd.inc"

// The share of polygon reduction of structures: the stored percentage / 100.
double GetStructuresPolygonReduction();

}

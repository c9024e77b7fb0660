/*
 * Defines the catalogue's measurement settings and derives the polygon reduction of structures
 * from a cached whole percentage.
 */
#include "settings/MeasurementToolSettings.h"

namespace Settings {

#include "settings/CatalogueDefinitions.inc"
#include "settings/MeasurementToolSettings.def"
#include "settings/CatalogueEnd.inc"

namespace {

constexpr IntSetting kPolygonReduction = Integer(L"Settings\\Structures", L"PolygonReduction", 50);
IntCache g_polygonReduction = CacheOf(kPolygonReduction);

}

double GetStructuresPolygonReduction()
{
    // Dividing by 100.0 keeps the fraction: the default 50 gives 0.5.
    return LoadInt(g_polygonReduction, kPolygonReduction) / 100.0;
}

}

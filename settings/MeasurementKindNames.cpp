/*
 * Turns a measurement kind into its section name, first from a fixed table, then from the
 * registered lookup, and finally as "None".
 */
#include "settings/MeasurementKindNames.h"

#include <atomic>

namespace Settings {
namespace {

// Initialised at compile time, so a lookup registered during another file's static initialisation
// is not overwritten later.
constinit std::atomic<MeasurementKindNameLookup> g_lookup{nullptr};

}

void SetMeasurementKindNameLookup(MeasurementKindNameLookup lookup)
{
    g_lookup.store(lookup);
}

std::string GetMeasurementKindName(int kind)
{
    static constexpr const char* kNames[] = {"Angle",        "Distance",        "Density area", "Marker",
                                             "EllipseMarker", "Text",           "Rectangle",    "Ellipse",
                                             "Density profile", "Spot density", "Cobb's angle", "CTR",
                                             "Ratio",        "Unknown",         nullptr,        "INTERVAL",
                                             "ValueRatio",   "EllipseRatio",    "RectangleRatio"};
    // Kind 14 has a null entry and goes on to the lookup, like negative kinds and those from 19
    // up.
    if (kind >= 0 && kind < static_cast<int>(std::size(kNames)) && kNames[kind] != nullptr)
        return kNames[kind];
    std::string name;
    const MeasurementKindNameLookup lookup = g_lookup.load();
    if (lookup != nullptr && lookup(kind, name))
        return name;
    return "None";
}

}

#pragma once
// The names of the measurement kinds as they appear in the settings sections of the
// measurements ("Measurements settings\<frame kind>\<kind name>"). The fixed kinds are named
// here, so that their stored sections keep their names; the measurement objects may register a
// lookup for the kinds they add.
#include <string>

namespace Settings {

// Answers the name of a kind the fixed table does not hold, or false to leave it "None".
using MeasurementKindNameLookup = bool (*)(int kind, std::string& name);
void SetMeasurementKindNameLookup(MeasurementKindNameLookup lookup);

// 0 "Angle", 1 "Distance", 2 "Density area", 3 "Marker", 4 "EllipseMarker", 5 "Text",
// 6 "Rectangle", 7 "Ellipse", 8 "Density profile", 9 "Spot density", 10 "Cobb's angle",
// 11 "CTR", 12 "Ratio", 13 "Unknown", 15 "INTERVAL", 16 "ValueRatio", 17 "EllipseRatio",
// 18 "RectangleRatio"; another kind has the registered lookup's name, else "None".
std::string GetMeasurementKindName(int kind);

}

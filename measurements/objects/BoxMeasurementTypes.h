#pragma once
// The stored names of the region measurements, the box measurements ("ELLIPSE", "ELLIPSE_MARKER",
// "RECTANGLE"), the object ratios ("ELLIPSE_RATIO", "RECTANGLE_RATIO") and the density area
// ("AREA"), made into their classes when measurements are read back; installed once at start-up.

namespace measurements {

void RegisterBoxMeasurementTypes();

}

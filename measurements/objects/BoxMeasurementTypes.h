#pragma once
// The stored names of the box measurements ("ELLIPSE", "ELLIPSE_MARKER") made into their classes
// when measurements are read back; installed once at start-up.

namespace measurements {

void RegisterBoxMeasurementTypes();

}

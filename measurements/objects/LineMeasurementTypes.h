#pragma once
// The stored names of the line measurements ("DISTANCE", "ANGLE", "COBB", "RATIO", "CTR", "PROFILE",
// "MARKER") made into their classes when measurements are read back; installed once at start-up.

namespace measurements {

void RegisterLineMeasurementTypes();

}

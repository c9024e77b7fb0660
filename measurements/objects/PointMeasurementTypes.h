#pragma once
// The stored names of the point measurements that read pixels ("PROBE") made into their classes
// when measurements are read back; installed once at start-up. The text annotation's name is
// fixed with the reader's own.

namespace measurements {

void RegisterPointMeasurementTypes();

}

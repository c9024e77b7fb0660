#pragma once
// The process-wide registry of living series by serial number, through which biplane partners
// find each other without holding a reference (two partners holding each other would never be
// released).
#include <cstdint>

namespace odm {

class Series;

// A new serial number, entered for `series`.
[[nodiscard]] std::int32_t RegisterSeriesSerial(Series* series);
// Takes the entry out when it still names `series`.
void UnregisterSeriesSerial(std::int32_t serial, const Series* series);

}

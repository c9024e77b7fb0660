#pragma once
// The directions of a reprojection and the view points the three preset ones stand for: the
// source lies 1000 mm from the volume centre in front of the patient (0), on the patient's left
// (1) or above the head (2), the target at the centre; direction 3 leaves both points free.
#include "core/geometry/Point3.h"

#include <cstdint>

namespace toolspanel {

inline constexpr std::int32_t kDrrArbitraryDirection = 3;
// How far the source lies from the target, in mm; the computation moves a free view point to
// that distance along its line too.
inline constexpr double kDrrSourceDistance = 1000.0;

// The preset view point of a preset direction about the volume centre; the centre itself for
// the free direction.
inline zolib::Point3 DrrPresetViewPoint(std::int32_t direction, const zolib::Point3& centre)
{
    switch (direction) {
    case 0:
        return centre + zolib::Point3{0.0, kDrrSourceDistance, 0.0};
    case 1:
        return centre + zolib::Point3{kDrrSourceDistance, 0.0, 0.0};
    case 2:
        return centre + zolib::Point3{0.0, 0.0, kDrrSourceDistance};
    default:
        return centre;
    }
}

}

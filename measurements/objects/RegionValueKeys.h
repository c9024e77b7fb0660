#pragma once
// The keys of a region measurement's value map (a box, an ellipse or a density area), stored as
// "SIZE", "PERIMETER", "MIN_VALUE", "MAX_VALUE", "MEAN_VALUE" and "STD_DEV".
#include <cstdint>

namespace measurements {

inline constexpr std::int32_t kRegionAreaKey = 0;
inline constexpr std::int32_t kRegionPerimeterKey = 1;
inline constexpr std::int32_t kRegionMinimumKey = 2;
inline constexpr std::int32_t kRegionMaximumKey = 3;
inline constexpr std::int32_t kRegionMeanKey = 4;
inline constexpr std::int32_t kRegionDeviationKey = 5;

}

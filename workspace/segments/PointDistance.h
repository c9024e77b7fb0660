#pragma once
// Where a position or a point lies relative to what a cell or a view shows.
#include <cstdint>

struct PointDistance {
    static constexpr std::int32_t kNotApplicable = 0;
    static constexpr std::int32_t kInside = 1;
    static constexpr std::int32_t kOutside = 2;

    std::int32_t state = kNotApplicable;
    double distance = 0.0; // 0 inside, else the distance to the nearer bound (millimetres)
};

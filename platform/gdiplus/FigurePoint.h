#pragma once
// A point of a figure in double precision, as the module's geometry works on them, and the
// checks and corner lists that the calls taking coordinates share.
#include <cmath>
#include <initializer_list>
#include <vector>

namespace platform::gdiplus {

struct FigurePoint {
    double x = 0;
    double y = 0;
};

// Whether every value is a number that a figure can be built from.
inline bool AreFinite(std::initializer_list<double> values)
{
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The box's corners, clockwise from its top left: a rectangle's figure, or the extent of the
// ellipse the box holds.
inline std::vector<FigurePoint> BoxCorners(double x, double y, double width, double height)
{
    return {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
}

}

#pragma once
// Elliptic arcs as cubic Béziers, for the path shapes that have curved sides.
#include "platform/gdiplus/FigurePoint.h"

#include <vector>

namespace platform::gdiplus {

// The arc of the ellipse in the box from `startDegrees` through `sweepDegrees`, angles
// measured from +x with positive angles towards +y (clockwise on the screen). An angle is the
// direction from the centre, not the ellipse's parameter, so that the pie of a flattened
// ellipse keeps its angles. A sweep beyond a full turn is a full turn. Answers P0, c, c, P1,
// ...; empty for a box without area.
std::vector<FigurePoint> ArcBeziers(double x, double y, double width, double height, double startDegrees,
                                    double sweepDegrees);

}

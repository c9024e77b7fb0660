/*
 * Answers a path request with a new polygon holding the target point, returned by value to the
 * caller.
 */
#include "views/CLiveWire.h"

CLiveWire::CLiveWire() = default;
CLiveWire::~CLiveWire() = default;

void CLiveWire::SetCostGrid(const double* const* /*rows*/, int /*width*/, int /*height*/) {}

zolib::Polygon CLiveWire::FindPath(const zolib::Point2& target, const zolib::Polygon& /*contour*/, bool /*closing*/)
{
    zolib::Polygon path;
    path.AddPoint(target);
    return path;
}

// The rectangle's identity: its type and its copy. How it draws and measures lie in
// CMeasurementRectangleDraw.cpp and CMeasurementRectangleValues.cpp.
#include "measurements/objects/CMeasurementRectangle.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "studies/Study_C.h"

#include <utility>

CMeasurementRectangle::CMeasurementRectangle(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DRectangle(std::move(owner), frames::RECTANGLE)
{
}

void CMeasurementRectangle::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementRectangle(*this));
}

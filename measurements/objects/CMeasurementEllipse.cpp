// The ellipse's identity: its type and its copy. How it draws, measures and writes its area lie in
// CMeasurementEllipseDraw.cpp, CMeasurementEllipseStatistics.cpp and CMeasurementEllipseValueText.cpp.
#include "measurements/objects/CMeasurementEllipse.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "studies/Study_C.h"

#include <utility>

CMeasurementEllipse::CMeasurementEllipse(utility::intrusive_ptr<Study_C> owner)
    : CMeasurement2DRectangle(std::move(owner), frames::ELLIPSE)
{
}

CMeasurementEllipse::CMeasurementEllipse(utility::intrusive_ptr<Study_C> owner, std::int32_t type)
    : CMeasurement2DRectangle(std::move(owner), type)
{
}

void CMeasurementEllipse::Clone(utility::intrusive_ptr<CMeasurement>& copy) const
{
    copy = utility::intrusive_ptr<CMeasurement>(new CMeasurementEllipse(*this));
}

// How the rectangle draws itself and its rubber band.
#include "measurements/objects/CMeasurementRectangle.h"

// Stubs: the rectangle helper writes the bodies.
HRESULT CMeasurementRectangle::Draw(CDC& dc, CBaseView* view, std::int32_t flags)
{
    return CMeasurement2DRectangle::Draw(dc, view, flags);
}

void CMeasurementRectangle::DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags)
{
    CMeasurement2DRectangle::DrawExtra(dc, view, flags);
}

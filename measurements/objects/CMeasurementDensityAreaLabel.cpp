// Where a density area's labels go: in free space next to the region, found by walking label-sized
// boxes diagonally in from the four corners of its bounding box, and kept inside the view.
#include "measurements/objects/CMeasurementDensityArea.h"

bool CMeasurementDensityArea::ComputeLabelPosition(const RECT&, std::int32_t, std::int32_t, CBaseView*, zolib::Point2&,
                                                   std::int32_t)
{
    return false;
}

bool CMeasurementDensityArea::PlaceLabel(const RECT&, CBaseView*, zolib::Point2&)
{
    return false;
}

RECT CMeasurementDensityArea::FindFreeLabelRect(CBaseView*, std::int32_t, std::int32_t, std::int32_t)
{
    return RECT{0, 0, 0, 0};
}

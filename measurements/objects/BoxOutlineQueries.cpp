#include "measurements/objects/BoxOutlineQueries.h"

// Placeholder bodies: the box measurement's outline queries move here.
namespace measurements {

bool IntersectBoxOutline(const RECT&, const RECT&, zolib::Point2&, zolib::Point2&)
{
    return false;
}

bool BoxOutlineEncloses(const RECT&, const RECT&, zolib::Point2&, zolib::Point2&)
{
    return false;
}

void CollectBoxOutlineSegments(const RECT&, std::vector<OutlineSegment>&) {}

void GetBoxOutlinePolyline(const RECT&, std::vector<zolib::Point2>&) {}

zolib::Point2 GetPointAlongBoxOutline(CBaseView*, const RECT&, const zolib::Point2&)
{
    return {};
}

zolib::Point2 GetRatioAlongBoxOutline(CBaseView*, const RECT&, const zolib::Point2&)
{
    return {};
}

}

#include "mpr/projection/ProjectionPointLookup.h"

#include "objectmodel/Image.h"
#include "objectmodel/Series.h"

bool LocateProjectionPoint(const utility::intrusive_ptr<odm::Image>&, std::int32_t, double, double,
                           zolib::Point3& point, utility::intrusive_ptr<odm::Image>& image,
                           utility::intrusive_ptr<odm::Series>& series)
{
    point = {};
    image = nullptr;
    series = nullptr;
    return false;
}

const zolib::Point2& FindExtremeAlongLine(zolib::Point2& best, std::uint8_t, const std::uint8_t*, std::int32_t,
                                          std::int32_t, std::int32_t, zolib::Point2 start, zolib::Point2)
{
    best = start;
    return best;
}

const zolib::Point2& FindExtremeAlongLine(zolib::Point2& best, std::uint16_t, const std::uint16_t*, std::int32_t,
                                          std::int32_t, std::int32_t, zolib::Point2 start, zolib::Point2)
{
    best = start;
    return best;
}

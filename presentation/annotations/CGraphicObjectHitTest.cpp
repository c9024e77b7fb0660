// Whether a client point picks a graphic object: near its outline by the frame's pick tolerance
// and half the line's width.
#include "presentation/annotations/CGraphicObject.h"

#include "app/core/CQuenryApp.h"
#include "core/geometry/Line2.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "views/base/CBaseView.h"

#include <cmath>
#include <utility>
#include <vector>

namespace presentation {

namespace {

// The pick tolerance of a frame that has not measured its monitor yet.
constexpr double kDefaultPickTolerance = 3.0;

double GetPickTolerance()
{
    const auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    return frame != nullptr ? frame->GetUIScaleFactor() : kDefaultPickTolerance;
}

bool IsNearPolyline(const std::vector<zolib::Point2>& mapped, const zolib::Point2& point, double tolerance)
{
    for (std::size_t i = 1; i < mapped.size(); ++i)
        if (zolib::Line2(mapped[i - 1], mapped[i]).IsNearSegment(point, tolerance))
            return true;
    return false;
}

bool IsOnEllipse(std::vector<zolib::Point2> mapped, const zolib::Point2& point, double tolerance)
{
    if (mapped[0].x > mapped[1].x)
        std::swap(mapped[0], mapped[1]);
    if (mapped[2].x > mapped[3].x)
        std::swap(mapped[2], mapped[3]);
    const zolib::Line2 major(mapped[0], mapped[1]);
    const zolib::Line2 minor(mapped[2], mapped[3]);
    zolib::Point2 centre;
    if (!major.IntersectSegment(minor, centre))
        return false;
    const double a = zolib::Point2::Distance(mapped[0], mapped[1]) / 2;
    const double b = zolib::Point2::Distance(mapped[2], mapped[3]) / 2;
    // With the minor axis the longer the foci would lie on it: such an object is never picked.
    if (b > a)
        return false;
    const double focal = std::sqrt(a * a - b * b);
    const zolib::Point2 direction = major.GetDirection();
    const zolib::Point2 first = centre + direction * focal;
    const zolib::Point2 second = centre - direction * focal;
    const double sum = zolib::Point2::Distance(point, first) + zolib::Point2::Distance(point, second);
    return sum >= 2 * a - tolerance && sum <= 2 * a + tolerance;
}

}

bool CGraphicObject::HitTest(POINT point, CBaseView& view)
{
    if (points.empty() || !HasPointsForType())
        return false;
    const zolib::Point2 at(point);
    const double pick = GetPickTolerance();
    // Half the width the line is drawn with, in whole pixels. The thickness comes from outside
    // files and may lie beyond every integer type, so it is truncated as a double.
    const double thickness = lineStyle != nullptr ? lineStyle->GetThickness(view, units) : 1.0;
    const double halfWidth = std::isfinite(thickness) ? std::trunc(std::trunc(thickness) / 2) : 0.0;
    std::vector<zolib::Point2> mapped;
    mapped.reserve(points.size());
    for (const zolib::Point2& stored : points)
        mapped.push_back(ToClientPoint(view, stored, units));

    switch (graphicType) {
    case kTypePoint: {
        const double arm = GetPointMarkerSize(view);
        const zolib::Point2 centre = mapped.front();
        return zolib::Line2({centre.x - arm, centre.y}, {centre.x + arm, centre.y}).IsNearSegment(at, pick) ||
               zolib::Line2({centre.x, centre.y - arm}, {centre.x, centre.y + arm}).IsNearSegment(at, pick);
    }
    case kTypePolyline:
    case kTypeInterpolated:
        // Curves are picked along their control polygon; a closed figure's last point repeats
        // its first, so no closing segment is needed.
        return IsNearPolyline(mapped, at, halfWidth + pick);
    case kTypeCircle: {
        const double radius = zolib::Point2::Distance(mapped[0], mapped[1]);
        const double distance = zolib::Point2::Distance(mapped[0], at);
        return distance >= radius - (halfWidth + pick) && distance <= radius + halfWidth + pick;
    }
    case kTypeEllipse:
        return IsOnEllipse(std::move(mapped), at, halfWidth + pick);
    default:
        return false;
    }
}

}

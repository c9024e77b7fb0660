#pragma once
// An outline as the label boxes see it when it is a box in window pixels (left <= right, top <=
// bottom): where a label box meets or lies inside it, its edges, and points inside it by fractions
// that stay with the image when the view turns or flips.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

#include <utility>
#include <vector>

class CBaseView;

namespace measurements {

using OutlineSegment = std::pair<zolib::Point2, zolib::Point2>;

// The centre of the common part, as both points; false without one.
bool IntersectBoxOutline(const RECT& outline, const RECT& box, zolib::Point2& boxPoint,
                         zolib::Point2& measurementPoint);
// The box's centre, as both points, when the box lies strictly inside the outline.
bool BoxOutlineEncloses(const RECT& outline, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint);
// The four edges from the bottom-left corner, clockwise on the screen.
void CollectBoxOutlineSegments(const RECT& outline, std::vector<OutlineSegment>& segments);
void GetBoxOutlinePolyline(const RECT& outline, std::vector<zolib::Point2>& points);
zolib::Point2 GetPointAlongBoxOutline(CBaseView* view, const RECT& outline, const zolib::Point2& parameter);
// (0, 0) for an empty outline.
zolib::Point2 GetRatioAlongBoxOutline(CBaseView* view, const RECT& outline, const zolib::Point2& clientPoint);

}

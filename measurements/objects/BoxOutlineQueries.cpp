/*
 * Answers geometric questions about a box-shaped outline in window pixels. The two hit tests write
 * their output points only on success, and the two collectors append to the caller's vector
 * without clearing it. The last two functions are a pair: one turns image fractions into a window
 * point, the other turns a window point back, both using the view's current orientation code.
 */
#include "measurements/objects/BoxOutlineQueries.h"

#include "measurements/objects/LabelOrientation.h"
#include "measurements/objects/LabelViewQueries.h"
#include "platform/mfc/core/CRect.h"

namespace measurements {

namespace {

zolib::Point2 CentreOf(const RECT& box)
{
    // Dividing by 2.0 keeps half pixels: edges 10 and 15 give 12.5.
    return zolib::Point2{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
}

}

bool IntersectBoxOutline(const RECT& outline, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint)
{
    CRect common;
    // Rectangles that merely touch along an edge have no common area and count as not meeting.
    if (!common.IntersectRect(&outline, &box))
        return false;
    boxPoint = CentreOf(common);
    measurementPoint = boxPoint;
    return true;
}

bool BoxOutlineEncloses(const RECT& outline, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint)
{
    // Strict on all four sides, so a box sharing even one edge with the outline is not enclosed.
    if (!(outline.left < box.left && box.right < outline.right && outline.top < box.top && box.bottom < outline.bottom))
        return false;
    boxPoint = CentreOf(box);
    measurementPoint = boxPoint;
    return true;
}

void CollectBoxOutlineSegments(const RECT& outline, std::vector<OutlineSegment>& segments)
{
    const zolib::Point2 bottomLeft{double(outline.left), double(outline.bottom)};
    const zolib::Point2 topLeft{double(outline.left), double(outline.top)};
    const zolib::Point2 topRight{double(outline.right), double(outline.top)};
    const zolib::Point2 bottomRight{double(outline.right), double(outline.bottom)};
    segments.emplace_back(bottomLeft, topLeft);
    segments.emplace_back(topLeft, topRight);
    segments.emplace_back(topRight, bottomRight);
    segments.emplace_back(bottomRight, bottomLeft);
}

void GetBoxOutlinePolyline(const RECT& outline, std::vector<zolib::Point2>& points)
{
    // The first corner is not repeated at the end, so the closing bottom edge is not in the list.
    points.emplace_back(double(outline.left), double(outline.bottom));
    points.emplace_back(double(outline.left), double(outline.top));
    points.emplace_back(double(outline.right), double(outline.top));
    points.emplace_back(double(outline.right), double(outline.bottom));
}

zolib::Point2 GetPointAlongBoxOutline(CBaseView* view, const RECT& outline, const zolib::Point2& parameter)
{
    // The fractions are of the image's unturned frame; the view shows them turned and flipped.
    const zolib::Point2 shown = LabelOrientation::FractionToView(LabelView::GetOrientationCode(view), parameter);
    // Nothing is clamped: with edges at 100 and 300, a shown x of 0.25 gives 150 and 1.5 gives
    // 400.
    return zolib::Point2{outline.left + shown.x * (outline.right - outline.left),
                         outline.top + shown.y * (outline.bottom - outline.top)};
}

zolib::Point2 GetRatioAlongBoxOutline(CBaseView* view, const RECT& outline, const zolib::Point2& clientPoint)
{
    // Without this a zero width or height would be a divisor below.
    if (CRect(outline).IsRectEmpty())
        return {};
    const zolib::Point2 shown{(clientPoint.x - outline.left) / (outline.right - outline.left),
                              (clientPoint.y - outline.top) / (outline.bottom - outline.top)};
    return LabelOrientation::FractionFromView(LabelView::GetOrientationCode(view), shown);
}

}

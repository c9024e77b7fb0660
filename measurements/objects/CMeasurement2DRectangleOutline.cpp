// A box's outline as the label boxes see it in window pixels: its edges and corners, where a box
// meets or encloses it, and points inside it by fractions that stay with the image when the view
// turns or flips.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/LabelOrientation.h"
#include "measurements/objects/LabelViewQueries.h"
#include "platform/mfc/core/CRect.h"

namespace {

zolib::Point2 CentreOf(const RECT& box)
{
    return zolib::Point2{(box.left + box.right) / 2.0, (box.top + box.bottom) / 2.0};
}

}

bool CMeasurement2DRectangle::IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                            zolib::Point2& measurementPoint, std::int32_t flags)
{
    RECT outline{};
    CRect common;
    if (!GetNormalizedScreenRectangle(view, 0, outline, flags) || !common.IntersectRect(&outline, &box))
        return false;
    boxPoint = CentreOf(common);
    measurementPoint = boxPoint;
    return true;
}

bool CMeasurement2DRectangle::EnclosesRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                           zolib::Point2& measurementPoint, std::int32_t flags)
{
    RECT outline{};
    if (!GetNormalizedScreenRectangle(view, 0, outline, flags))
        return false;
    if (!(outline.left < box.left && box.right < outline.right && outline.top < box.top && box.bottom < outline.bottom))
        return false;
    boxPoint = CentreOf(box);
    measurementPoint = boxPoint;
    return true;
}

bool CMeasurement2DRectangle::CollectSegments(CBaseView* view, std::int32_t group, std::int32_t,
                                              std::vector<Segment>& segments, std::int32_t flags)
{
    RECT outline{};
    if (!GetNormalizedScreenRectangle(view, group, outline, flags))
        return false;
    const zolib::Point2 bottomLeft{double(outline.left), double(outline.bottom)};
    const zolib::Point2 topLeft{double(outline.left), double(outline.top)};
    const zolib::Point2 topRight{double(outline.right), double(outline.top)};
    const zolib::Point2 bottomRight{double(outline.right), double(outline.bottom)};
    segments.emplace_back(bottomLeft, topLeft);
    segments.emplace_back(topLeft, topRight);
    segments.emplace_back(topRight, bottomRight);
    segments.emplace_back(bottomRight, bottomLeft);
    return true;
}

bool CMeasurement2DRectangle::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t,
                                                std::vector<zolib::Point2>& points, std::int32_t flags)
{
    RECT outline{};
    if (!GetNormalizedScreenRectangle(view, group, outline, flags))
        return false;
    points.emplace_back(double(outline.left), double(outline.bottom));
    points.emplace_back(double(outline.left), double(outline.top));
    points.emplace_back(double(outline.right), double(outline.top));
    points.emplace_back(double(outline.right), double(outline.bottom));
    return true;
}

zolib::Point2 CMeasurement2DRectangle::GetPointAlong(CBaseView* view, const zolib::Point2& parameter,
                                                     std::int32_t group, std::int32_t, std::int32_t flags)
{
    RECT outline{};
    if (!GetNormalizedScreenRectangle(view, group, outline, flags))
        return {};
    // The fractions are of the image's unturned frame; the view shows them turned and flipped.
    const zolib::Point2 shown = LabelOrientation::FractionToView(LabelView::GetOrientationCode(view), parameter);
    return zolib::Point2{outline.left + shown.x * (outline.right - outline.left),
                         outline.top + shown.y * (outline.bottom - outline.top)};
}

zolib::Point2 CMeasurement2DRectangle::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint,
                                                     std::int32_t group, std::int32_t, std::int32_t flags)
{
    RECT outline{};
    if (!GetNormalizedScreenRectangle(view, group, outline, flags) || CRect(outline).IsRectEmpty())
        return {};
    const zolib::Point2 shown{(clientPoint.x - outline.left) / (outline.right - outline.left),
                              (clientPoint.y - outline.top) / (outline.bottom - outline.top)};
    return LabelOrientation::FractionFromView(LabelView::GetOrientationCode(view), shown);
}

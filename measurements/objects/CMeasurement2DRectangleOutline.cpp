// A box's outline as the label boxes see it in window pixels: its edges and corners, where a box
// meets or encloses it, and points inside it by fractions that stay with the image when the view
// turns or flips.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/BoxOutlineQueries.h"

// Answers geometric questions about a box by first asking for its normalized screen rectangle in
// the given view and then passing that to a shared outline helper. The meeting and enclosing tests
// look at group 0, while the other queries use the group the caller names. The rectangle is
// fetched anew on each call and not stored here, and without one the helper is not reached.
bool CMeasurement2DRectangle::IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                            zolib::Point2& measurementPoint, std::int32_t flags)
{
    RECT outline{};
    // The order matters: outline is all zeros until the first call fills it, and the short circuit
    // keeps the helper from testing that empty rectangle. On that path both output points stay as
    // the caller passed them.
    return GetNormalizedScreenRectangle(view, 0, outline, flags) &&
           measurements::IntersectBoxOutline(outline, box, boxPoint, measurementPoint);
}

bool CMeasurement2DRectangle::EnclosesRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint,
                                           zolib::Point2& measurementPoint, std::int32_t flags)
{
    RECT outline{};
    return GetNormalizedScreenRectangle(view, 0, outline, flags) &&
           measurements::BoxOutlineEncloses(outline, box, boxPoint, measurementPoint);
}

bool CMeasurement2DRectangle::CollectSegments(CBaseView* view, std::int32_t group, std::int32_t,
                                              std::vector<Segment>& segments, std::int32_t flags)
{
    RECT outline{};
    // Leaving here keeps segments as it came in, so a caller that reuses the vector must go by the
    // return value.
    if (!GetNormalizedScreenRectangle(view, group, outline, flags))
        return false;
    measurements::CollectBoxOutlineSegments(outline, segments);
    return true;
}

bool CMeasurement2DRectangle::GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t,
                                                std::vector<zolib::Point2>& points, std::int32_t flags)
{
    RECT outline{};
    if (!GetNormalizedScreenRectangle(view, group, outline, flags))
        return false;
    measurements::GetBoxOutlinePolyline(outline, points);
    return true;
}

zolib::Point2 CMeasurement2DRectangle::GetPointAlong(CBaseView* view, const zolib::Point2& parameter,
                                                     std::int32_t group, std::int32_t, std::int32_t flags)
{
    RECT outline{};
    // The return type has no way to report failure, so a box without a rectangle yields a default
    // point.
    if (!GetNormalizedScreenRectangle(view, group, outline, flags))
        return {};
    return measurements::GetPointAlongBoxOutline(view, outline, parameter);
}

zolib::Point2 CMeasurement2DRectangle::GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint,
                                                     std::int32_t group, std::int32_t, std::int32_t flags)
{
    RECT outline{};
    if (!GetNormalizedScreenRectangle(view, group, outline, flags))
        return {};
    // Runs the opposite way to GetPointAlong: a window position goes in and the fractions come
    // out.
    return measurements::GetRatioAlongBoxOutline(view, outline, clientPoint);
}

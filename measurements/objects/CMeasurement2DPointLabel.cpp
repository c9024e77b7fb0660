// Where the label boxes of a one-point measurement go: just above the point, kept inside the
// view where the point lies near its right or top edge.
#include "measurements/objects/CMeasurement2DPoint.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/LabelViewQueries.h"

bool CMeasurement2DPoint::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor,
                                               CBaseView* view, zolib::Point2& offset, std::int32_t flags)
{
    double tolerance = 0;
    if (group != 0 || GetGroupCount() == 0 || !GetPointTolerance(view, tolerance))
        return false;
    // The box keeps the point's hit area free: twice its tolerance on every side.
    const double width = double(size.right - size.left) + 4 * tolerance;
    const double height = double(size.bottom - size.top) + 4 * tolerance;
    zolib::Point2 client{0, -height};
    if (GetType() != frames::TEXT) {
        POINT point{};
        if (!GetScreenPointByIndex(anchor, view, point, flags))
            return false;
        const RECT bounds = LabelView::GetClientRect(view);
        client.x = double(point.x) + width > double(bounds.right) ? -width : 0.0;
        client.y = double(point.y - bounds.top) < height ? 0.0 : -height;
    }
    offset = LabelView::ClientVectorToImage(view, client);
    return true;
}

bool CMeasurement2DPoint::PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    return PlaceLabelBesideLabelPoint(size, view, offset);
}

// The mark of the application's selected point in a section view: whether the point lies in the
// section or approaches it, and where the bitmap view's cross-hair goes.
#include "mpr/views/CSectionView.h"

#include "app/state/Global_C.h"
#include "core/geometry/Point2.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CRect.h"
#include "settings/MeasurementToolSettings.h"
#include "workspace/segments/SectionSliceStep.h"

#include <cmath>

CSectionView::PointSelectionMark CSectionView::GetPointSelectionApproach(const zolib::Point3& point) const
{
    const double distance = std::fabs(m_section.GetPlane().DistanceTo(point));
    // The step is taken rounded, as stepping takes it: a point one rounded step away lies in the
    // neighbouring section, not in this one.
    if (distance < RoundedSliceSpacing(GetSliceSpacing()))
        return PointSelectionMark{PointSelectionMark::kInSection, 0.0};
    if (!Settings::GetPointSelectionApproach())
        return {};
    // A maximum that is no finite number gives no approach: "inf" would mark every point of the
    // volume as approaching.
    const double maximum = Settings::GetPointSelectionApproachMaxDistance();
    if (std::isfinite(maximum) && distance < maximum)
        return PointSelectionMark{PointSelectionMark::kApproaching, distance};
    return {};
}

CSectionView::PointSelectionMark CSectionView::GetPointSelectionMark(zolib::Point3& point)
{
    Global_C* global = Global_C::Existing();
    // The mark is asked while painting: a view whose graph is not made yet shows no picture to
    // mark, and the question must not make one.
    if (global == nullptr || !global->IsPointSelectionVisible() || GetGraph(false) == nullptr)
        return {};
    const Global_C::PointSelection selection = global->GetPointSelection();
    zolib::Point3 inSeries;
    if (!GetPointSelectionInSeries(selection, inSeries))
        return {};
    point = inSeries;
    return GetPointSelectionApproach(inSeries);
}

CSectionView::PointSelectionMark CSectionView::GetPointSelectionMarkInView(POINT& viewPoint)
{
    viewPoint = POINT{-1, -1};
    zolib::Point3 point;
    PointSelectionMark mark = GetPointSelectionMark(point);
    if (mark.code == PointSelectionMark::kNone)
        return mark;
    const ImagePlaneGeometry* geometry = GetImagePlaneGeometry();
    // The pixel a point falls into is its floored view position: truncation would put a point
    // just left of or above the view into its first column or row.
    zolib::Point2 at(-1.0, -1.0);
    if (geometry != nullptr && geometry->IsValid())
        at = NormalizedToView(geometry->PatientToImage(point), 0);
    if (!at.IsFinite())
        return {};
    viewPoint = POINT{static_cast<LONG>(std::floor(at.x)), static_cast<LONG>(std::floor(at.y))};
    CRect client;
    if (::IsWindow(m_hWnd) != FALSE)
        GetClientRect(&client);
    // One line of the cross-hair is enough: a point beside the view at a visible row still shows
    // its horizontal line.
    const bool rowVisible = client.top <= viewPoint.y && viewPoint.y < client.bottom;
    const bool columnVisible = client.left <= viewPoint.x && viewPoint.x < client.right;
    if (!rowVisible && !columnVisible)
        return {};
    return mark;
}

CBitmapView::PointSelectionCursor CSectionView::GetPointSelectionCursor()
{
    PointSelectionCursor cursor;
    const PointSelectionMark mark = GetPointSelectionMarkInView(cursor.point);
    cursor.kind = mark.code;
    cursor.distance = mark.distance;
    return cursor;
}

// The reference lines: where the active view's image or section lies in this view. This file
// finds the source and draws one line; CReferenceLineItems.cpp builds and places the lines.
#include "views/drawers/CReferenceLineDrawer.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CDC.h"
#include "settings/CachedGetters.h"
#include "settings/SectionLineSettings.h"
#include "views/base/BaseViewCast.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewSelection.h"
#include "views/bitmap/CBitmapView.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/DrawerViewTypes.h"
#include "views/drawers/OverlayLine.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/SegmentCorrelation.h"

#include <cmath>
#include <limits>

namespace views {

namespace {

// Rounds halves away from zero: (10.5, -2.5) becomes (11, -3). The coordinates must be finite,
// because lround has no defined result for others; DrawReferenceLine tests both ends before it
// calls this.
POINT NearestPixel(const zolib::Point2& point)
{
    return POINT{static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
}
}

bool CReferenceLineDrawer::Attach(CBaseView* view)
{
    if (!IsWindowOfViewTypes(view, kImageAndSectionViewTypes))
        return false;
    return CDrawer::Attach(view);
}

void CReferenceLineDrawer::Draw(CDC* dc)
{
    if (dc == nullptr || !IsVisible())
        return;
    // Both switches are read before the source is looked up, so a paint with both kinds of line
    // turned off does no frame or correlation lookup.
    const bool selected = Settings::GetReferenceLineVisibleSelected();
    const bool firstLast = Settings::GetReferenceLineVisibleFirstLast();
    if (!selected && !firstLast)
        return;
    Source source;
    if (!FindSource(source))
        return;
    // The type of the active view, not of this one, picks how the lines are built. An active view
    // of neither kind leaves the paint empty.
    const std::uint32_t type = source.sourceView->GetViewType();
    if (frames::HasViewTypeBits(type, frames::ViewType::Image))
        DrawFromImageView(*dc, source, selected, firstLast);
    else if (IsOfViewTypes(type, kSectionViewTypes))
        DrawFromSectionView(*dc, source, selected, firstLast);
}

// On false every pointer in `source` is null: it is cleared first, and the two views are set only
// after all tests have passed. Draw and the functions it calls rely on both views being there and
// do not test them again.
bool CReferenceLineDrawer::FindSource(Source& source)
{
    source = {};
    auto* view = dynamic_cast<CBitmapView*>(GetView());
    if (view == nullptr || view->GetPlaneGeometry() == nullptr)
        return false;
    const SeriesRef own = GetViewSeriesObject(*view, false, true);
    if (!own)
        return false;
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    auto* active = dynamic_cast<CBitmapView*>(frame != nullptr ? BaseViewOf(frame->GetActiveView()) : nullptr);
    // The active view gets no lines of its own, since its plane is the one being marked in the
    // other views.
    if (active == nullptr || active == view)
        return false;
    CSegment* segment = active->GetSegment();
    if (segment == nullptr)
        return false;
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(segment->GetImageSelection().series);
    if (!series || series->HasDerivedImages() || segment->GetImageSetConst().IsEmpty())
        return false;
    // Within one series the correlation stays null and positions are used as they are. Across two
    // series a missing correlation means no lines, as positions of one could not be placed in the
    // other.
    if (series != own) {
        source.correlation = FindSegmentCorrelation(series.get(), own.get());
        if (!source.correlation)
            return false;
    }
    source.view = view;
    source.sourceView = active;
    return true;
}

// Projects each corner onto the line, so the result covers the box's extent along the line and may
// reach past the points where the line leaves the box. For a line through (0, 0, 0) along (1, 0,
// 0) and a box with x from -5 to 20, the ends are (-5, 0, 0) and (20, 0, 0). The projection holds
// for a direction of unit length. On false `from` and `to` are untouched.
bool CReferenceLineDrawer::ClipLineToBox(const zolib::Line3& line, const std::vector<zolib::Point3>& corners,
                                         zolib::Point3& from, zolib::Point3& to)
{
    if (corners.size() != 8)
        return false;
    const zolib::Point3 point = line.GetPointA();
    const zolib::Point3 direction = line.GetDirection();
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -std::numeric_limits<double>::infinity();
    for (const zolib::Point3& corner : corners) {
        const double t = zolib::Point3::Dot(corner - point, direction);
        smallest = std::min(smallest, t);
        largest = std::max(largest, t);
    }
    // std::min and std::max keep the earlier value when t is not a number, so the limits stay
    // infinite if no corner gives a usable one. This test catches that case as well as infinite
    // parameters.
    if (!std::isfinite(smallest) || !std::isfinite(largest))
        return false;
    from = point + direction * smallest;
    to = point + direction * largest;
    return true;
}

bool CReferenceLineDrawer::DrawReferenceLine(CDC& dc, const ReferenceItem& item)
{
    const bool selectedLine = item.kind == SelectedLine;
    const COLORREF colour =
        selectedLine ? Settings::GetReferenceLineColorSelected() : Settings::GetReferenceLineColorFirstLast();
    const int penStyle = PenStyleOfSetting(selectedLine ? Settings::GetReferenceLineStyleSelected()
                                                        : Settings::GetReferenceLineStyleFirstLast());
    // A null pen paints nothing, so the line counts as not drawn and its ends are not looked at.
    if (penStyle == PS_NULL)
        return false;
    const zolib::Point2 a = item.segment.GetPointA();
    const zolib::Point2 b = item.segment.GetPointB();
    if (!a.IsFinite() || !b.IsFinite())
        return false;
    CBaseView* view = GetView();
    DrawShadowedOverlayLine(dc, NearestPixel(a), NearestPixel(b), penStyle, GetLineWidthForView(view),
                            GetThinLineWidthForView(view), colour);
    return true;
}

}

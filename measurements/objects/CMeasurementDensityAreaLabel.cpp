// Where a density area's labels go: in free space next to the region, found by walking label-sized
// boxes diagonally in from the four corners of its bounding box, and kept inside the view.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "core/geometry/Bitmap.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/RegionLabelPlacement.h"
#include "objectmodel/Image.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <cmath>

namespace {

// The size in pixels of what the view shows the area on; false on views that show it on nothing
// of known size.
bool GetShownImageSize(const CMeasurement& measurement, CBaseView* view, std::int32_t& width, std::int32_t& height)
{
    switch (measurement.ClassifyView(view)) {
    case MeasurementViewKind::Transversal: {
        // An area not bound to this transversal view gets no size here, which ends the label
        // search before any mask is built.
        if (!measurement.IsBoundToView(view))
            return false;
        SIZE size{0, 0};
        zolib::Point2 spacing;
        // The cast is unchecked: it relies on ClassifyView reporting Transversal for bitmap views
        // alone.
        if (!static_cast<CBitmapView*>(view)->GetPixelSize(size, spacing))
            return false;
        width = size.cx;
        height = size.cy;
        break;
    }
    case MeasurementViewKind::Image: {
        const utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(view);
        if (!image)
            return false;
        width = image->GetColumns();
        height = image->GetRows();
        break;
    }
    case MeasurementViewKind::Section: {
        measurements::SectionServices& sections = measurements::GetSectionServices();
        const ISection* section = sections.GetSectionOfView(*view);
        if (section == nullptr || !sections.GetSectionSize(*section, width, height))
            return false;
        break;
    }
    default:
        return false;
    }
    // The callers' arithmetic divides by both sides, so a zero or negative size counts as unknown.
    return width > 0 && height > 0;
}

POINT ClientPointOf(CBaseView* view, double x, double y)
{
    const zolib::Point2 client = LabelView::ImageToClient(view, zolib::Point2{x, y});
    return POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
}

}

// Works in three spaces: the free place is searched in image pixels, kept in view in client
// pixels, and returned as an offset in image fractions from point 0 of group 0. The offset is
// written only on success.
bool CMeasurementDensityArea::ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t /*anchor*/,
                                                   CBaseView* view, zolib::Point2& offset, std::int32_t flags)
{
    // The region is built from group 0 alone, so a label of another group has no region to be
    // placed beside.
    if (group != 0 || view == nullptr || GetGroupCount() == 0)
        return false;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!GetShownImageSize(*this, view, width, height))
        return false;
    // Held as doubles so that the divisions below give fractions: 256 / 512 in integers would be
    // 0, not 0.5.
    const double columns = width;
    const double rows = height;

    // The label's size in image pixels, at least one each way.
    const zolib::Point2 topLeft = LabelView::ClientToImage(view, zolib::Point2{double(size.left), double(size.top)});
    const zolib::Point2 bottomRight =
        LabelView::ClientToImage(view, zolib::Point2{double(size.right), double(size.bottom)});
    // The absolute difference allows for a view that mirrors or turns the image. With 512 columns,
    // a label 0.1 of the image wide gives 51.2 + 1, cut to 52.
    const auto labelWidth = static_cast<std::int32_t>(std::trunc(std::fabs(bottomRight.x - topLeft.x) * columns + 1));
    const auto labelHeight = static_cast<std::int32_t>(std::trunc(std::fabs(bottomRight.y - topLeft.y) * rows + 1));

    // The region's mask and bounds serve both the free place and the box the label keeps clear of.
    measurements::RegionBounds bounds;
    // The bounds are filled along with the mask, so they are read only after the null check.
    const std::unique_ptr<zolib::Bitmap> mask = GetRegionMask(view, bounds, flags);
    if (mask == nullptr)
        return false;
    const RECT free = measurements::FindFreeLabelPlace(*mask, bounds, labelWidth, labelHeight).place;
    // An empty rectangle means that no place was found.
    if (free.right <= free.left || free.bottom <= free.top)
        return false;
    const POINT place = ClientPointOf(view, free.left / columns, free.top / rows);

    const POINT first = ClientPointOf(view, bounds.minX / columns, bounds.minY / rows);
    const POINT last = ClientPointOf(view, bounds.maxX / columns, bounds.maxY / rows);
    // On a mirrored or turned view the region's first corner may land right of or below its last:
    // x values of 300 and 200 must still give left 200 and right 300.
    const RECT region{std::min(first.x, last.x), std::min(first.y, last.y), std::max(first.x, last.x),
                      std::max(first.y, last.y)};
    const RECT client = LabelView::GetClientRect(view);
    // The label's client size goes in here, not labelWidth and labelHeight, which are image
    // pixels.
    const POINT kept = measurements::KeepLabelInView(place, size.right - size.left, size.bottom - size.top, region,
                                                     client.right - client.left, client.bottom - client.top);

    zolib::Point3 anchorPoint;
    if (!GetPoint(0, 0, view, anchorPoint, flags))
        return false;
    const zolib::Point2 shown = LabelView::ClientToImage(view, zolib::Point2{double(kept.x), double(kept.y)});
    // A label kept at 0.60 across with point 0 at 0.45 gets an x offset of 0.15.
    offset = zolib::Point2{shown.x - anchorPoint.x, shown.y - anchorPoint.y};
    return true;
}

bool CMeasurementDensityArea::PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset)
{
    return measurements::PlaceLabelClearOfValueLabel(*this, size, view, offset);
}

// Unlike ComputeLabelPosition, this takes the label's size already in image pixels, and the place
// returned is in image pixels too, not yet kept inside the view.
RECT CMeasurementDensityArea::FindFreeLabelRect(CBaseView* view, std::int32_t labelWidth, std::int32_t labelHeight,
                                                std::int32_t flags)
{
    measurements::RegionBounds bounds;
    const std::unique_ptr<zolib::Bitmap> mask = GetRegionMask(view, bounds, flags);
    // Without a region the caller gets an empty rectangle, to be tested before use.
    if (mask == nullptr)
        return RECT{0, 0, 0, 0};
    return measurements::FindFreeLabelPlace(*mask, bounds, labelWidth, labelHeight).place;
}

// Drawing a density area freehand, closing and tracing it at the release, hitting it on its pixels
// and moving it by whole pixels.
#include "measurements/objects/CMeasurementDensityArea.h"

#include "core/geometry/Bitmap.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/MeasurementReleaseCodes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/window/InputFunctions.h"
#include "views/base/CBaseView.h"
#include "views/bitmap/CBitmapView.h"

#include <cmath>
#include <vector>

namespace {

// A drawn point lies on the image: below 0 it is put on the first pixel, beyond 1 on the last one.
// Exactly 1 is the image's far edge and stays.
double ClampIntoImage(double fraction)
{
    if (fraction < 0)
        return 0;
    if (fraction > 1)
        return CMeasurementDensityArea::kLastInsideFraction;
    return fraction;
}

// A point of the view's image (0 to 1 across it) as the group keeps it.
zolib::Point3 ToKept(CBaseView* view, const zolib::Point2& image)
{
    return CMeasurement::ImageToKeptPoint(LabelView::AsBitmapView(view), image);
}

// The client point in the view's image, clamped onto it; false without an image transformation.
bool ToClampedImagePoint(CBaseView* view, POINT point, zolib::Point2& image)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    if (bitmap == nullptr)
        return false;
    const zolib::Point2 shown = bitmap->ViewToImage(zolib::Point2{double(point.x), double(point.y)});
    image = zolib::Point2{ClampIntoImage(shown.x), ClampIntoImage(shown.y)};
    return true;
}

bool IsKeyHeld(int virtualKey)
{
    return ::GetKeyState(virtualKey) < 0;
}

}

std::int32_t CMeasurementDensityArea::BeginCreation(CBaseView* view)
{
    CMeasurement::BeginCreation(view);
    std::int32_t creation = measurements::kHitCreating;
    // The path starts where the button went down.
    zolib::Point2 press;
    if (POINT cursor{0, 0}; LabelView::GetCursorInClient(view, cursor) && ToClampedImagePoint(view, cursor, press)) {
        CreateGroup(ToKept(view, press), view, creation);
        view->Invalidate(FALSE);
    }
    m_dragPolygon.Clear();
    m_moved = false;
    return creation;
}

bool CMeasurementDensityArea::Drag(POINT point, CBaseView* view, std::int32_t& hitFlags)
{
    if (GetVisiblePoints(view, hitFlags) < 1)
        return false;
    if ((hitFlags & measurements::kHitCreating) != 0) {
        // The button is held while drawing: the path grows by every mouse point.
        if (zolib::Point2 image; ToClampedImagePoint(view, point, image))
            AddPoint(ToKept(view, image), view, hitFlags, nullptr, CMeasurementText::UnsetSectionPlane());
        return CMeasurement::Drag(point, view, hitFlags);
    }
    if ((hitFlags & measurements::kHitHandle) == 0)
        return CMeasurement::Drag(point, view, hitFlags);
    if (!LabelView::IsInsideClient(view, point)) {
        CancelMove(view, hitFlags);
        return CMeasurement::Drag(point, view, hitFlags);
    }
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    std::int32_t width = 0;
    std::int32_t height = 0;
    // In the image's pixels, as the press was: the displayed bitmap's size has its sides swapped on a
    // view that turns the image by a quarter, which would move an area at the press itself.
    if (bitmap == nullptr || !GetPixelSize(view, width, height))
        return false;
    const zolib::Point2 image = bitmap->ViewToImage(zolib::Point2{double(point.x), double(point.y)});
    m_dragPosition = zolib::Point2{width * image.x, height * image.y};
    // The points wait for the next Draw: a burst of mouse moves costs one outline change.
    if (m_dragPosition.x != GetDragAnchor().x || m_dragPosition.y != GetDragAnchor().y) {
        m_moved = true;
        view->Invalidate(FALSE);
    }
    return true;
}

bool CMeasurementDensityArea::HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags)
{
    return BeginMove(point, view, hitFlags);
}

void CMeasurementDensityArea::GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags)
{
    CMeasurement::GetHitFlags(out, view, hitFlags);
    if ((hitFlags & measurements::kHitCreating) == 0) {
        if ((hitFlags & measurements::kHitHandle) != 0)
            RecomputeValues(view, hitFlags);
        out |= measurements::kReleaseNotify;
        m_moved = false;
        return;
    }
    const CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || group->GetPointCount() < 2) {
        out |= measurements::kReleaseEndEditing;
        return;
    }
    // The path closes on its first point, and its traced boundary becomes the outline. The point
    // itself is repeated, not its window position: rounded to a window pixel on a view zoomed out,
    // that could lie a few image pixels off the image, where no point was drawn.
    AddPoint(group->GetPoint(0), view, hitFlags, nullptr, CMeasurementText::UnsetSectionPlane());
    out |= measurements::kReleaseEndEditing;
    // A path that traces to nothing (all on one pixel) stays as drawn.
    if (!ReplaceOutlineByTrace(view, hitFlags))
        return;
    // With both keys held the union wins.
    if (IsKeyHeld(VK_CONTROL))
        out |= measurements::kReleaseUnite;
    else if (IsKeyHeld(VK_SHIFT))
        out |= measurements::kReleaseSubtract;
    else
        out |= measurements::kReleaseStore | measurements::kReleaseResetTool;
}

std::int32_t CMeasurementDensityArea::HitTestPoint(POINT point, CBaseView* view, std::int32_t flags)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    POINT first{0, 0};
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (bitmap == nullptr || !GetScreenPoint(0, 0, view, first, flags) || !GetPixelSize(view, width, height))
        return -1;
    const zolib::Point2 image = bitmap->ViewToImage(zolib::Point2{double(point.x), double(point.y)});
    measurements::RegionBounds bounds;
    const std::unique_ptr<zolib::Bitmap> mask = GetRegionMask(view, bounds, flags);
    if (!mask)
        return -1;
    // The pixel under the mouse, rounded down also left of and above the image, where a moved area
    // may lie: the hit is exactly the region's pixels.
    const double i = std::floor(width * image.x) - bounds.minX + 1;
    const double j = std::floor(height * image.y) - bounds.minY + 1;
    if (!(i >= 0 && i < mask->GetWidth() && j >= 0 && j < mask->GetHeight()))
        return -1;
    return mask->GetAt(static_cast<int>(i), static_cast<int>(j)) != 0 ? 0 : -1;
}

void CMeasurementDensityArea::RebuildDragPolygon(CBaseView* view, std::int32_t flags)
{
    m_dragPolygon.Clear();
    const CMeasurementPointGroup* group = GetGroup(0);
    const std::int32_t count = group != nullptr ? group->GetPointCount() : 0;
    for (std::int32_t k = 0; k < count; ++k) {
        zolib::Point3 point;
        if (!GetPoint(k, 0, view, point, flags))
            break;
        m_dragPolygon.AddPoint(zolib::Point2{point.x, point.y});
    }
}

bool CMeasurementDensityArea::BeginMove(POINT point, CBaseView* view, std::int32_t flags)
{
    CBitmapView* bitmap = LabelView::AsBitmapView(view);
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (bitmap != nullptr && GetPixelSize(view, width, height)) {
        // The move is measured in image pixels from the press.
        const zolib::Point2 image = bitmap->ViewToImage(zolib::Point2{double(point.x), double(point.y)});
        const zolib::Point2 pixel{width * image.x, height * image.y};
        SetDragAnchor(zolib::Point3{pixel.x, pixel.y, 0.0});
        m_dragStart = pixel;
        m_dragPosition = pixel;
    }
    if ((flags & measurements::kHitLabel) != 0)
        if (CMeasurementText* label = GetHotLabel())
            label->ResetDragOrigin();
    RebuildDragPolygon(view, flags);
    return true;
}

void CMeasurementDensityArea::ApplyPendingMove(CBaseView* view, std::int32_t flags)
{
    if (!m_moved)
        return;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!GetPixelSize(view, width, height))
        return;
    // Whole pixels only, so that the region keeps its pixels; its shape is not traced again.
    const double dx = std::trunc(m_dragPosition.x - m_dragStart.x);
    const double dy = std::trunc(m_dragPosition.y - m_dragStart.y);
    m_movedPolygon.Clear();
    for (const zolib::Point2& point : m_dragPolygon.GetPoints())
        m_movedPolygon.AddPoint(zolib::Point2{(width * point.x + dx) / width, (height * point.y + dy) / height});
    ReplacePoints(m_movedPolygon, view, flags);
    SetDragAnchor(zolib::Point3{m_dragPosition.x, m_dragPosition.y, 0.0});
    m_moved = false;
}

void CMeasurementDensityArea::CancelMove(CBaseView* view, std::int32_t flags)
{
    m_dragPosition = m_dragStart;
    SetDragAnchor(zolib::Point3{m_dragStart.x, m_dragStart.y, 0.0});
    if (m_dragPolygon.GetSize() == 0)
        return;
    m_movedPolygon.Clear();
    // The outline goes back first, so that the values are those of the place it is shown at.
    ReplacePoints(m_dragPolygon, view, flags);
    RecomputeValues(view, flags);
}

void CMeasurementDensityArea::ReplacePoints(const zolib::Polygon& polygon, CBaseView* view, std::int32_t flags)
{
    CMeasurementPointGroup* group = GetGroup(0);
    if (group == nullptr || polygon.GetSize() == 0)
        return;
    const std::vector<zolib::Point3> before = group->GetPoints();
    group->ClearPoints();
    for (const zolib::Point2& point : polygon.GetPoints()) {
        const zolib::Point3 kept = ToKept(view, point);
        // An area on an image stays on its own image and frame: the view may show the image its own
        // replaced, of another series even, which the group would be moved onto or refuse.
        const std::int32_t count = GetStorageMode() == kStoredOnImages
                                       ? group->AppendPoint(kept)
                                       : AddPoint(kept, view, flags, nullptr, CMeasurementText::UnsetSectionPlane());
        if (count < 0) {
            // Refused: the outline stays as it was rather than be lost.
            group->ClearPoints();
            for (const zolib::Point3& old : before)
                group->AppendPoint(old);
            return;
        }
    }
}

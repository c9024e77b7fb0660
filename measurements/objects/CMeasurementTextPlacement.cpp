// Where a label box sits on a view: the place stored for the view's context, the default place
// the measurement proposes, the drag that moves it and the moves it makes with the measurement.
#include "measurements/objects/CMeasurementText.h"

#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/Image.h"

#include <cmath>

namespace {

// Used where a drag compares the stored section plane with the view's plane, both for the parallel
// test and for the test of a turned normal, so the two agree on what counts as parallel.
constexpr double kPlaneNormalTolerance = 1e-4;

// Lookups compare a key by its linked image when it has one, otherwise by its own image. A key
// without an image yields null, which matches nothing because the search refuses a null image
// first.
utility::intrusive_ptr<odm::Image> ComparedImage(const LabelImageKey& key)
{
    if (key.image && key.image->HasLinkedImage())
        return key.image->GetLinkedImage();
    return key.image;
}

// Asks the measurement for the point the label hangs on and drops its third coordinate. On failure
// anchor is left as it was, so callers must test the result before they add an offset to it.
bool AnchorPoint(CMeasurement& measurement, std::uint32_t anchorIndex, int groupIndex, CBaseView* view, int flags,
                 zolib::Point2& anchor)
{
    zolib::Point3 point;
    if (!measurement.GetPointDefault(static_cast<std::int32_t>(anchorIndex), groupIndex, view, point, flags))
        return false;
    anchor = zolib::Point2{point.x, point.y};
    return true;
}

// Rounds to the nearest pixel, halves away from zero: 10.5 becomes 11 and -10.5 becomes -11. A
// plain cast would cut towards zero and shift boxes unevenly on the two sides of the origin.
POINT RoundedPoint(const zolib::Point2& point)
{
    return POINT{static_cast<LONG>(std::lround(point.x)), static_cast<LONG>(std::lround(point.y))};
}

}

// The result points into m_imagePositions, so writing through it changes the stored record. Null
// means that nothing is stored for what the view shows.
LabelPosition* CMeasurementText::FindPositionForView(CBaseView* view)
{
    const auto firstWith = [&](const utility::intrusive_ptr<odm::Image>& image) -> LabelPosition* {
        if (!image)
            return nullptr;
        // The entries are walked one by one because the match goes through ComparedImage, which a
        // lookup by key would not do.
        for (auto& [key, position] : m_imagePositions)
            if (ComparedImage(key) == image)
                return &position;
        return nullptr;
    };
    const std::vector<utility::intrusive_ptr<odm::Image>> slab = LabelView::GetSlabImages(view);
    if (!slab.empty()) {
        // The slab's images are tried in their order and the first one with a record wins. When
        // none has one, the shown image is not tried separately.
        for (const auto& image : slab)
            if (LabelPosition* position = firstWith(image))
                return position;
        return nullptr;
    }
    return firstWith(LabelView::GetShownImage(view));
}

// Needs a shown image even when the view has a slab. An existing record is looked for first, so an
// image reached through a link keeps using that record instead of getting a second one under its
// own key.
LabelPosition* CMeasurementText::FindOrMakeImagePosition(CBaseView* view)
{
    utility::intrusive_ptr<odm::Image> image = LabelView::GetShownImage(view);
    if (!image)
        return nullptr;
    if (LabelPosition* found = FindPositionForView(view))
        return found;
    LabelImageKey key;
    key.frame = LabelView::GetShownFrame(view);
    key.image = std::move(image);
    // A new key gets a default-constructed record here, so the caller has to fill in the offset or
    // the fixed anchor.
    return &m_imagePositions[std::move(key)];
}

// A record can hold two forms of place, and the measurement's scale mode decides which one is
// read. A record with only the other form gives false. For the offset form, an anchor at (100, 50)
// with offset (12, -8) gives a top left of (112, 42), in image coordinates.
bool CMeasurementText::TopLeftFromPosition(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                           const LabelPosition& position, zolib::Point2& topLeft)
{
    if (IsFixedScale(measurement)) {
        if (!position.hasFixedAnchor)
            return false;
        return ComputeFixedTopLeft(view, measurement, groupIndex, flags, position, topLeft);
    }
    if (!position.hasOffset)
        return false;
    zolib::Point2 anchor;
    if (!AnchorPoint(measurement, m_anchorIndex, groupIndex, view, flags, anchor))
        return false;
    topLeft = anchor + position.offset;
    return true;
}

// On a section view the plane itself is not compared: once a section plane is stored, its record
// serves each section view on which the measurement counts as shown. The pointer refers to a
// member, not to a copy.
const LabelPosition* CMeasurementText::FindStoredRecord(CBaseView* view, CMeasurement& measurement)
{
    switch (LabelView::GetContext(view)) {
    case LabelView::Context::NumberedBitmap:
        return m_bitmapIndex == LabelView::GetViewIndex(view) ? &m_bitmapPosition : nullptr;
    case LabelView::Context::Image:
        return FindPositionForView(view);
    case LabelView::Context::Section:
        return HasSectionPlane() && measurement.IsShownOnSectionView(view) ? &m_sectionPosition : nullptr;
    case LabelView::Context::None:
        break;
    }
    return nullptr;
}

bool CMeasurementText::GetStoredTopLeft(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                        zolib::Point2& topLeft)
{
    const LabelPosition* record = FindStoredRecord(view, measurement);
    return record != nullptr && TopLeftFromPosition(view, measurement, groupIndex, flags, *record, topLeft);
}

// Fills position with exactly one form of place, the one that suits the scale mode. The box is
// measured with SizeOnly because its place is what is being worked out here. Nothing is stored in
// the label; GetTopLeft does that.
bool CMeasurementText::ComputeDefaultPosition(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags,
                                              LabelPosition& position)
{
    RECT size{};
    if (!GetRect(view, measurement, groupIndex, flags, RectPlacement::SizeOnly, size))
        return false;
    zolib::Point2 offset;
    // Both calls return an offset from the anchor, not a place on the view. A measurement that
    // declines, as CMeasurementUnknown does in both, leaves the label without a default.
    const bool placed =
        m_kind == LABEL ? measurement.PlaceLabel(size, view, offset)
                        : measurement.ComputeLabelPosition(size, groupIndex, static_cast<std::int32_t>(m_anchorIndex),
                                                           view, offset, flags);
    if (!placed)
        return false;
    position = LabelPosition{};
    if (!IsFixedScale(measurement)) {
        position.hasOffset = true;
        position.offset = offset;
        return true;
    }
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    zolib::Point2 anchor;
    if (!AnchorPoint(measurement, m_anchorIndex, groupIndex, view, flags, anchor))
        return false;
    const POINT topLeft = RoundedPoint(LabelView::ImageToClient(view, anchor + offset));
    // The box is built in client pixels from the rounded corner and the measured size: a corner at
    // (200, 80) and a size of 60 by 20 give left 200, top 80, right 260, bottom 100.
    const RECT box{topLeft.x, topLeft.y, topLeft.x + size.right - size.left, topLeft.y + size.bottom - size.top};
    return ComputeFixedAnchorRecord(view, measurement, groupIndex, box, flags, position);
}

// Asking for the place can change the label: when no stored place is usable, or kNeedsInput is
// set, the default is computed and written to the record of the view's context. Image coordinates
// become client pixels only at the end.
bool CMeasurementText::GetTopLeft(CBaseView* view, CMeasurement& measurement, int groupIndex, int flags, POINT& topLeft)
{
    if (LabelView::AsBitmapView(view) == nullptr)
        return false;
    zolib::Point2 imageTopLeft;
    if ((flags & LabelDrawFlags::kNeedsInput) == 0 &&
        GetStoredTopLeft(view, measurement, groupIndex, flags, imageTopLeft)) {
        topLeft = RoundedPoint(LabelView::ImageToClient(view, imageTopLeft));
        return true;
    }
    LabelPosition fallback;
    if (!ComputeDefaultPosition(view, measurement, groupIndex, flags, fallback))
        return false;
    switch (LabelView::GetContext(view)) {
    case LabelView::Context::NumberedBitmap:
        m_bitmapIndex = LabelView::GetViewIndex(view);
        m_bitmapPosition = fallback;
        break;
    case LabelView::Context::Image:
        // Without a shown image there is no record to write, and the default is then used for this
        // call alone. Only the form the default filled in is taken over.
        if (LabelPosition* position = FindOrMakeImagePosition(view)) {
            if (fallback.hasFixedAnchor)
                position->TakeFixedAnchor(fallback);
            if (fallback.hasOffset)
                position->TakeOffset(fallback);
        }
        break;
    case LabelView::Context::Section: {
        zolib::Plane plane;
        // The range test comes before the shift, which would be undefined for a negative index.
        // Bit number groupIndex of the mask must be set, so index 2 tests the value 4. A section
        // plane already stored is not replaced by a default.
        if (!HasSectionPlane() && groupIndex >= 0 && groupIndex <= 2 &&
            (measurement.GetVisiblePoints(view, flags) & (1 << groupIndex)) != 0 &&
            LabelView::GetSectionPlane(view, plane)) {
            m_sectionPosition = fallback;
            m_sectionPlane = plane;
        }
        break;
    }
    case LabelView::Context::None:
        break;
    }
    // Works from the computed default rather than the stored record, so the caller gets a place
    // even where the switch stored nothing.
    if (!TopLeftFromPosition(view, measurement, groupIndex, flags, fallback, imageTopLeft))
        return false;
    topLeft = RoundedPoint(LabelView::ImageToClient(view, imageTopLeft));
    return true;
}

// Works in client pixels: the box is shifted so that the grabbed spot stays under the pointer, and
// the result is stored as a fixed anchor or an offset. Without a measurable box or an anchor the
// drag changes nothing.
void CMeasurementText::MoveTo(POINT point, CBaseView* view, CMeasurement& measurement, int groupIndex, double tolerance,
                              int flags)
{
    RECT placed{};
    if (!GetRect(view, measurement, groupIndex, flags, RectPlacement::Placed, placed))
        return;
    const LONG width = placed.right - placed.left;
    const LONG height = placed.bottom - placed.top;
    // The grab point is kept as fractions of the box: a box that measures nothing cannot be
    // grabbed anywhere.
    if (width <= 0 || height <= 0)
        return;
    zolib::Point2 anchor;
    if (!AnchorPoint(measurement, m_anchorIndex, groupIndex, view, flags, anchor))
        return;
    // Kept in a variable before m_dragOrigin is written, because the steps below still need to
    // know whether this call began the drag.
    const bool firstMove = !IsDragging();
    if (firstMove)
        m_dragOrigin = zolib::Point2{double(point.x - placed.left) / width, double(point.y - placed.top) / height};
    // With a box from 200 to 260 grabbed at x 215 the fraction is 0.25, so a pointer at 300 puts
    // the left edge at 300 - 15 = 285. As a fraction it still fits if the box changes width during
    // the drag.
    const LONG left = point.x - static_cast<LONG>(width * m_dragOrigin.x);
    const LONG top = point.y - static_cast<LONG>(height * m_dragOrigin.y);
    if (IsFixedScale(measurement)) {
        const RECT moved{left, top, left + width, top + height};
        LabelPosition record;
        if (!ComputeFixedAnchor(view, measurement, groupIndex, moved, flags, &record))
            return;
        if (firstMove && LabelView::GetContext(view) == LabelView::Context::Image)
            if (const LabelPosition* position = FindPositionForView(view))
                m_lastDragPosition = *position;
        return;
    }
    const zolib::Point2 offset = LabelView::ClientToImage(view, zolib::Point2{double(left), double(top)}) - anchor;
    StoreDraggedOffset(view, measurement, offset, tolerance, firstMove);
}

// An index of -1 means no numbered view holds the record yet. The first one dragged on claims it,
// and a view with another index gets null: with index 3 stored, a drag on view 5 is dropped.
LabelPosition* CMeasurementText::TakeBitmapContext(CBaseView* view, CMeasurement& measurement)
{
    const std::int32_t index = LabelView::GetViewIndex(view);
    if (!measurement.IsShownOnView(view) || (m_bitmapIndex != -1 && m_bitmapIndex != index))
        return nullptr;
    m_bitmapIndex = index;
    return &m_bitmapPosition;
}

// Stores an offset in image coordinates in the record of the view's context, or drops the drag
// when that context cannot take it. A section view must lie parallel to a plane already stored.
void CMeasurementText::StoreDraggedOffset(CBaseView* view, CMeasurement& measurement, const zolib::Point2& offset,
                                          double tolerance, bool firstMove)
{
    LabelPosition dragged;
    dragged.offset = offset;
    switch (LabelView::GetContext(view)) {
    case LabelView::Context::NumberedBitmap:
        if (LabelPosition* position = TakeBitmapContext(view, measurement))
            position->TakeOffset(dragged);
        return;
    case LabelView::Context::Image:
        if (LabelPosition* position = FindOrMakeImagePosition(view)) {
            position->TakeOffset(dragged);
            if (firstMove)
                m_lastDragPosition = *position;
        }
        return;
    case LabelView::Context::Section: {
        zolib::Plane viewPlane;
        if (!LabelView::GetSectionPlane(view, viewPlane))
            return;
        if (HasSectionPlane()) {
            if (!zolib::IsSameOrOppositeDirection(m_sectionPlane.GetNormal(), viewPlane.GetNormal(),
                                                  kPlaneNormalTolerance))
                return;
            // A tolerance of 0 skips the distance test, leaving only the test for parallel planes.
            if (tolerance != 0) {
                // The view's plane is compared in the stored plane's orientation, so that one
                // plane with its normal turned round lies at distance 0 from itself.
                const bool opposite = m_sectionPlane.HasOppositeNormal(viewPlane, kPlaneNormalTolerance);
                const double viewD = opposite ? -viewPlane.D() : viewPlane.D();
                const double storedD = m_sectionPlane.D();
                // The range is half open: with a stored D of 10 and a tolerance of 2, values from
                // 9 up to but not including 11 pass. Written as a negation, it also turns away a
                // value that is not a number.
                if (!(storedD - tolerance / 2 <= viewD && viewD < storedD + tolerance / 2))
                    return;
            }
        }
        // The view's plane replaces the stored one, so the next drag is measured from here.
        m_sectionPlane = viewPlane;
        m_sectionPosition.TakeOffset(dragged);
        return;
    }
    case LabelView::Context::None:
        return;
    }
}

void CMeasurementText::Offset(const zolib::Point2& vector, CBaseView* view, CMeasurement& measurement, int groupIndex,
                              int flags)
{
    if (IsFixedScale(measurement)) {
        RECT placed{};
        if (!GetRect(view, measurement, groupIndex, flags, RectPlacement::Placed, placed))
            return;
        const zolib::Point2 topLeft =
            LabelView::ClientToImage(view, zolib::Point2{double(placed.left), double(placed.top)}) - vector;
        const zolib::Point2 bottomRight =
            LabelView::ClientToImage(view, zolib::Point2{double(placed.right), double(placed.bottom)}) - vector;
        const POINT first = RoundedPoint(LabelView::ImageToClient(view, topLeft));
        const POINT second = RoundedPoint(LabelView::ImageToClient(view, bottomRight));
        const RECT moved{first.x, first.y, second.x, second.y};
        (void)ComputeFixedAnchor(view, measurement, groupIndex, moved, flags, nullptr);
        return;
    }
    // Records without an offset stay untouched, and a missing record is not created.
    const auto grow = [&](LabelPosition* position) {
        if (position != nullptr && position->hasOffset)
            position->offset += vector;
    };
    switch (LabelView::GetContext(view)) {
    case LabelView::Context::NumberedBitmap:
        if (m_bitmapIndex == LabelView::GetViewIndex(view))
            grow(&m_bitmapPosition);
        return;
    case LabelView::Context::Image:
        grow(FindPositionForView(view));
        return;
    case LabelView::Context::Section: {
        zolib::Plane viewPlane;
        // Here the planes must compare equal, where a drag accepts a tolerance.
        if (HasSectionPlane() && LabelView::GetSectionPlane(view, viewPlane) && m_sectionPlane == viewPlane)
            grow(&m_sectionPosition);
        return;
    }
    case LabelView::Context::None:
        return;
    }
}

// Carries the place remembered from a drag to another image view's record. That record must
// already exist, and only the form that the measurement's scale mode reads is copied.
void CMeasurementText::ApplyLastMove(CBaseView* view, CMeasurement& measurement)
{
    if (LabelView::GetContext(view) != LabelView::Context::Image)
        return;
    LabelPosition* position = FindPositionForView(view);
    if (position == nullptr)
        return;
    if (IsFixedScale(measurement)) {
        if (m_lastDragPosition.hasFixedAnchor)
            position->TakeFixedAnchor(m_lastDragPosition);
    } else if (m_lastDragPosition.hasOffset) {
        position->TakeOffset(m_lastDragPosition);
    }
}

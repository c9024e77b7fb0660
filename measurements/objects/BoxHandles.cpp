/*
 * Finds the box handle under the mouse, moves the box's corners by that handle and picks its
 * cursor. Hit testing works in window pixels, moving in image coordinates: ToViewImage brings the
 * kept corners there, MoveBoxHandle shifts them and ToKept turns them back. Nothing is stored
 * here, so the caller holds the handle and the corners during a drag.
 */
#include "measurements/objects/BoxHandles.h"

#include "core/geometry/Line2.h"
#include "measurements/objects/CMeasurement2DRectangle.h"
#include "measurements/objects/MeasurementCursors.h"
#include "measurements/objects/LabelViewQueries.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "platform/mfc/core/CRect.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace measurements {
namespace {

zolib::Point2 ToPoint2(LONG x, LONG y)
{
    return zolib::Point2{double(x), double(y)};
}

void SwapAxes(zolib::Point2& point)
{
    std::swap(point.x, point.y);
}

struct BoxCursors {
    UINT hover;
    UINT move;
};

constexpr BoxCursors kEdgeAcrossCursors{AFX_IDC_TRACKWE, kBoxMoveAcrossCursor};
constexpr BoxCursors kEdgeUpDownCursors{AFX_IDC_TRACKNS, kBoxMoveUpDownCursor};
constexpr BoxCursors kRisingCornerCursors{AFX_IDC_TRACKNESW, kBoxMoveRisingCornerCursor};
constexpr BoxCursors kFallingCornerCursors{AFX_IDC_TRACKNWSE, kBoxMoveFallingCornerCursor};
constexpr BoxCursors kBoxCursors{kMeasurementHoverCursor, kMeasurementMoveCursor};

// The corner cursors follow the diagonal from A to B. When it rises, A and B take the rising pair
// and the other two corners the falling pair; otherwise the pairs change places. Edges need no
// such choice.
BoxCursors GetHandleCursors(std::int32_t handle, bool rising)
{
    switch (handle) {
    case kBoxEdgeAX:
    case kBoxEdgeBX:
        return kEdgeAcrossCursors;
    case kBoxEdgeAY:
    case kBoxEdgeBY:
        return kEdgeUpDownCursors;
    case kBoxCornerA:
    case kBoxCornerB:
        return rising ? kRisingCornerCursors : kFallingCornerCursors;
    case kBoxCornerBA:
    case kBoxCornerAB:
        return rising ? kFallingCornerCursors : kRisingCornerCursors;
    default:
        return kBoxCursors;
    }
}

}

std::int32_t HitTestBoxHandle(const RECT& box, POINT point, double tolerance)
{
    const zolib::Point2 mouse = ToPoint2(point.x, point.y);
    // In handle order: the edges x = A.x, y = A.y, x = B.x, y = B.y, then the corners A, (B.x, A.y),
    // B and (A.x, B.y).
    const std::array<zolib::Point2, 4> corners{ToPoint2(box.left, box.top), ToPoint2(box.right, box.top),
                                               ToPoint2(box.right, box.bottom), ToPoint2(box.left, box.bottom)};
    std::int32_t hit = kBoxHandleNone;
    // The first edge hit ends the loop. Handles are computed from the index here and for the
    // corners below, so the handle constants must stay consecutive and in the order of this array.
    for (std::int32_t edge = 0; edge < 4 && hit == kBoxHandleNone; ++edge) {
        // Edge 0 runs from the fourth corner to the first, each next one from the corner before.
        const zolib::Line2 segment(corners[static_cast<std::size_t>((edge + 3) % 4)],
                                   corners[static_cast<std::size_t>(edge)]);
        if (segment.IsPointOnSegment(mouse, tolerance))
            hit = kBoxEdgeAX + edge;
    }
    // A corner lies on two edges; near it, it is the corner that is taken.
    for (std::int32_t corner = 0; corner < 4; ++corner) {
        if (zolib::Point2::Distance(mouse, corners[static_cast<std::size_t>(corner)]) < tolerance)
            return kBoxCornerA + corner;
    }
    if (hit != kBoxHandleNone)
        return hit;
    // A and B may lie either way round, but PtInRect needs an ordered rectangle; it counts the
    // left and top sides as inside, the right and bottom ones not.
    const RECT normalized{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                          std::max(box.top, box.bottom)};
    if (CRect(normalized).PtInRect(point))
        return kBoxInside;
    return kBoxHandleNone;
}

void MoveBoxHandle(std::int32_t handle, zolib::Point2& a, zolib::Point2& b, zolib::Point2 delta, bool transposed)
{
    // The delta is exchanged along with the corners. On a transposed view, kBoxEdgeAX with delta
    // (0, 5) becomes a move of (5, 0) on the exchanged a.x, which ends up as a.y + 5 after the
    // exchange back.
    if (transposed) {
        SwapAxes(a);
        SwapAxes(b);
        SwapAxes(delta);
    }
    switch (handle) {
    case kBoxEdgeAX:
        a.x += delta.x;
        break;
    case kBoxEdgeAY:
        a.y += delta.y;
        break;
    case kBoxEdgeBX:
        b.x += delta.x;
        break;
    case kBoxEdgeBY:
        b.y += delta.y;
        break;
    case kBoxCornerA:
        a = a + delta;
        break;
    // The corner (B.x, A.y) takes one coordinate from each point, so each changes in one only and
    // the opposite corner (A.x, B.y) stays put.
    case kBoxCornerBA:
        a.y += delta.y;
        b.x += delta.x;
        break;
    case kBoxCornerB:
        b = b + delta;
        break;
    case kBoxCornerAB:
        b.y += delta.y;
        a.x += delta.x;
        break;
    case kBoxInside:
        a = a + delta;
        b = b + delta;
        break;
    default:
        break;
    }
    if (transposed) {
        SwapAxes(a);
        SwapAxes(b);
    }
}

bool IsTransposedView(CBaseView* view)
{
    constexpr int kTransposedOrientationBit = 2;
    // Code 6 is binary 110 and has the bit of value 2 set; code 5 is 101 and has not.
    return (LabelView::GetOrientationCode(view) & kTransposedOrientationBit) != 0;
}

const ImagePlaneGeometry* GetValidGeometry(CBaseView* view)
{
    const ImagePlaneGeometry* geometry = CMeasurement::GetViewPlaneGeometry(LabelView::AsBitmapView(view));
    // An invalid geometry is given as null, just like a missing one, so ToViewImage and ToKept
    // need to test only the pointer.
    return geometry != nullptr && geometry->IsValid() ? geometry : nullptr;
}

zolib::Point2 ToViewImage(const ImagePlaneGeometry* geometry, const zolib::Point3& kept)
{
    if (geometry != nullptr)
        return geometry->PatientToImage(kept);
    return zolib::Point2{kept.x, kept.y};
}

zolib::Point3 ToKept(const ImagePlaneGeometry* geometry, const zolib::Point2& image, double depth)
{
    // With a geometry the depth is ignored, because the patient point follows from the image point
    // alone.
    if (geometry != nullptr)
        return geometry->ImageToPatient(image);
    return zolib::Point3{image.x, image.y, depth};
}

bool IsRisingDiagonal(POINT a, POINT b)
{
    // Screen y grows downwards, so a (10, 50) and b (40, 20) rise. Corners level with or directly
    // above each other count as not rising.
    return (b.y < a.y && a.x < b.x) || (b.x < a.x && a.y < b.y);
}

HCURSOR LoadBoxHandleCursor(HINSTANCE module, std::int32_t handle, bool rising, bool moving)
{
    const BoxCursors cursors = GetHandleCursors(handle, rising);
    if (HCURSOR cursor = LoadMeasurementCursor(module, moving ? cursors.move : cursors.hover))
        return cursor;
    // The fallback keeps the hover or move state asked for; null comes back only when this load
    // fails too.
    return LoadMeasurementCursor(module, moving ? kBoxCursors.move : kBoxCursors.hover);
}

}

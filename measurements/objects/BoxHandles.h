#pragma once
// The nine handles of a box on the screen, shared by every kind drawn as boxes (the box base and the
// object ratio's two regions): which handle lies under the mouse, how a handle's move changes the
// box's corners, and the cursors over and while dragging each handle.
#include "core/geometry/Point2.h"
#include "platform/base/Types.h"

#include <cstdint>

class CBaseView;
class ImagePlaneGeometry;

namespace zolib {
struct Point3;
}

namespace measurements {

// The handle (a BoxHandle) of the box with the corners (left, top) = A and (right, bottom) = B in
// window pixels, not normalised: the edges x = A.x, y = A.y, x = B.x, y = B.y (the first within
// `tolerance` of the point), a corner nearer than `tolerance` in place of an edge, else the inside
// of the normalised box; kBoxHandleNone outside.
std::int32_t HitTestBoxHandle(const RECT& corners, POINT point, double tolerance);

// The corners a and b moved by `delta` as the handle moves them (the handle names screen edges:
// on a transposed view the screen's x is the image's y, and the coordinates are exchanged before
// and after the move).
void MoveBoxHandle(std::int32_t handle, zolib::Point2& a, zolib::Point2& b, zolib::Point2 delta, bool transposed);

// The view shows its image transposed (orientation codes 2, 3, 6 and 7): a move across the screen
// is one along the image's columns.
bool IsTransposedView(CBaseView* view);

// A corner as the measurement keeps it (a patient point when the view's image has a valid plane
// geometry, else the view's own image point) in the view's image coordinates, and back; without a
// geometry the kept depth stays.
const ImagePlaneGeometry* GetValidGeometry(CBaseView* view);
zolib::Point2 ToViewImage(const ImagePlaneGeometry* geometry, const zolib::Point3& kept);
zolib::Point3 ToKept(const ImagePlaneGeometry* geometry, const zolib::Point2& image, double depth);

// Whether the diagonal from corner a to corner b rises on the screen (up to the right, or down to
// the left), where the corner handles swap their cursors.
bool IsRisingDiagonal(POINT a, POINT b);

// The handle's cursor from the module: the tracker's while hovering, the measurement's own while
// moving; the whole box's for any other handle or when the module lacks the handle's cursor.
HCURSOR LoadBoxHandleCursor(HINSTANCE module, std::int32_t handle, bool rising, bool moving);

}

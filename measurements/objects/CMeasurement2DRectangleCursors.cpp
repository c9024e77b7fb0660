// The cursors over a box's handles and while one moves: the arrows along the edge or corner
// diagonal the handle moves, where the box's corner diagonal rises or falls on the screen.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/MeasurementCursors.h"

namespace {

struct BoxCursors {
    UINT hover;
    UINT move;
};

constexpr BoxCursors kEdgeAcrossCursors{AFX_IDC_TRACKWE, measurements::kBoxMoveAcrossCursor};
constexpr BoxCursors kEdgeUpDownCursors{AFX_IDC_TRACKNS, measurements::kBoxMoveUpDownCursor};
constexpr BoxCursors kRisingCornerCursors{AFX_IDC_TRACKNESW, measurements::kBoxMoveRisingCornerCursor};
constexpr BoxCursors kFallingCornerCursors{AFX_IDC_TRACKNWSE, measurements::kBoxMoveFallingCornerCursor};
constexpr BoxCursors kBoxCursors{measurements::kMeasurementHoverCursor, measurements::kMeasurementMoveCursor};

// Whether the box's diagonal from A to B rises on the screen (up to the right, or down to the
// left); false when its corners have no place on the view.
bool IsRisingDiagonal(CMeasurement& measurement, CBaseView* view)
{
    POINT a{};
    POINT b{};
    if (!measurement.GetScreenPoint(0, 0, view, a, 0) || !measurement.GetScreenPoint(1, 0, view, b, 0))
        return false;
    return (b.y < a.y && a.x < b.x) || (b.x < a.x && a.y < b.y);
}

BoxCursors GetHandleCursors(std::int32_t handle, bool rising)
{
    switch (handle) {
    case measurements::kBoxEdgeAX:
    case measurements::kBoxEdgeBX:
        return kEdgeAcrossCursors;
    case measurements::kBoxEdgeAY:
    case measurements::kBoxEdgeBY:
        return kEdgeUpDownCursors;
    case measurements::kBoxCornerA:
    case measurements::kBoxCornerB:
        return rising ? kRisingCornerCursors : kFallingCornerCursors;
    case measurements::kBoxCornerBA:
    case measurements::kBoxCornerAB:
        return rising ? kFallingCornerCursors : kRisingCornerCursors;
    default:
        return kBoxCursors;
    }
}

// The handle's cursor from the module, else the whole box's.
HCURSOR LoadBoxCursor(HINSTANCE module, UINT id, UINT fallback)
{
    if (HCURSOR cursor = measurements::LoadMeasurementCursor(module, id))
        return cursor;
    return measurements::LoadMeasurementCursor(module, fallback);
}

}

HCURSOR CMeasurement2DRectangle::GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t)
{
    const BoxCursors cursors = GetHandleCursors(GetHotPoint(), IsRisingDiagonal(*this, view));
    return LoadBoxCursor(module, cursors.hover, kBoxCursors.hover);
}

HCURSOR CMeasurement2DRectangle::GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t)
{
    const BoxCursors cursors = GetHandleCursors(GetHotPoint(), IsRisingDiagonal(*this, view));
    return LoadBoxCursor(module, cursors.move, kBoxCursors.move);
}

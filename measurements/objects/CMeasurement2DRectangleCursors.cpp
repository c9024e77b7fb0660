// The cursors over a box's handles and while one moves: the arrows along the edge or corner
// diagonal the handle moves, where the box's corner diagonal rises or falls on the screen.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include "measurements/objects/BoxHandles.h"

namespace {

// Whether the box's diagonal from A to B rises on the screen; false when its corners have no place
// on the view.
bool IsRisingDiagonal(CMeasurement& measurement, CBaseView* view)
{
    POINT a{};
    POINT b{};
    if (!measurement.GetScreenPoint(0, 0, view, a, 0) || !measurement.GetScreenPoint(1, 0, view, b, 0))
        return false;
    return measurements::IsRisingDiagonal(a, b);
}

}

HCURSOR CMeasurement2DRectangle::GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t)
{
    return measurements::LoadBoxHandleCursor(module, GetHotPoint(), IsRisingDiagonal(*this, view), false);
}

HCURSOR CMeasurement2DRectangle::GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t)
{
    return measurements::LoadBoxHandleCursor(module, GetHotPoint(), IsRisingDiagonal(*this, view), true);
}

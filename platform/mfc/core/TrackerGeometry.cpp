#include "platform/mfc/core/TrackerGeometry.h"

#include "platform/mfc/core/CRectTracker.h"

namespace {

constexpr UINT kLine = CRectTracker::solidLine | CRectTracker::dottedLine;

}

CRect NormalisedTrackerRect(const RECT& rect)
{
    CRect normalised(rect);
    normalised.NormalizeRect();
    return normalised;
}

CRect TrackerTrueRect(const RECT& rect, UINT style, int handleSize)
{
    CRect outer = NormalisedTrackerRect(rect);
    int grow = 0;
    if ((style & (CRectTracker::hatchedBorder | CRectTracker::resizeOutside)) != 0)
        grow += handleSize - 1;
    if ((style & kLine) != 0)
        ++grow;
    outer.InflateRect(grow, grow);
    return outer;
}

CRect TrackerHandleRect(const RECT& rect, UINT style, int handleSize, int handle)
{
    CRect box = NormalisedTrackerRect(rect);
    if ((style & kLine) != 0)
        box.InflateRect(1, 1);
    const int size = handleSize;
    if ((style & CRectTracker::resizeOutside) != 0)
        box.InflateRect(size - 1, size - 1);
    const int width = box.Width();
    const int height = box.Height();
    POINT corner{};
    switch (handle) {
    case CRectTracker::hitTopLeft:
        corner = POINT{box.left, box.top};
        break;
    case CRectTracker::hitTopRight:
        corner = POINT{box.right - size, box.top};
        break;
    case CRectTracker::hitBottomRight:
        corner = POINT{box.right - size, box.bottom - size};
        break;
    case CRectTracker::hitBottomLeft:
        corner = POINT{box.left, box.bottom - size};
        break;
    case CRectTracker::hitTop:
        corner = POINT{box.left + (width - size) / 2, box.top};
        break;
    case CRectTracker::hitRight:
        corner = POINT{box.right - size, box.top + (height - size) / 2};
        break;
    case CRectTracker::hitBottom:
        corner = POINT{box.left + (width - size) / 2, box.bottom - size};
        break;
    case CRectTracker::hitLeft:
        corner = POINT{box.left, box.top + (height - size) / 2};
        break;
    default:
        return CRect();
    }
    return CRect(corner.x, corner.y, corner.x + size, corner.y + size);
}

int TrackerHitTest(const RECT& rect, UINT style, int handleSize, UINT handleMask, POINT point)
{
    if (!TrackerTrueRect(rect, style, handleSize).PtInRect(point))
        return CRectTracker::hitNothing;
    for (int handle = CRectTracker::hitTopLeft; handle <= CRectTracker::hitLeft; ++handle)
        if ((handleMask & (1u << handle)) != 0 && TrackerHandleRect(rect, style, handleSize, handle).PtInRect(point))
            return handle;
    if ((style & CRectTracker::hatchedBorder) != 0)
        return CRectTracker::hitMiddle;
    CRect inside = NormalisedTrackerRect(rect);
    if ((style & kLine) != 0)
        inside.InflateRect(1, 1);
    return inside.PtInRect(point) ? CRectTracker::hitMiddle : CRectTracker::hitNothing;
}

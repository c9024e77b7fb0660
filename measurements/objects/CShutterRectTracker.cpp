/*
 * Sets up a tracker, tells which handle lies under a point and starts the drags that TrackHandle
 * runs. Hit test, handle squares and outer frame all take the same rectangle, style and handle
 * size, so what is drawn and what can be grabbed stay in step. Track and TrackRubberBand store the
 * inversion choice first, because AdjustRect reads it while the mouse moves. The brush, pen and
 * cursors are shared by the whole process, so no tracker may delete them.
 */
#include "measurements/objects/CShutterRectTracker.h"

#include "frames/generic/ViewModes.h"
#include "platform/mfc/core/CRectTracker.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/TrackerCursors.h"
#include "platform/mfc/core/TrackerGeometry.h"
#include "platform/mfc/core/TrackerResources.h"
#include "platform/registry/ProfileFunctions.h"
#include "platform/window/InputFunctions.h"
#include "views/bitmap/CBitmapView.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace {

// The shared geometry reads the style with the class library tracker's bits and answers its hits.
static_assert(UINT(CShutterRectTracker::solidLine) == UINT(CRectTracker::solidLine) &&
              UINT(CShutterRectTracker::dottedLine) == UINT(CRectTracker::dottedLine) &&
              UINT(CShutterRectTracker::hatchedBorder) == UINT(CRectTracker::hatchedBorder) &&
              UINT(CShutterRectTracker::resizeInside) == UINT(CRectTracker::resizeInside) &&
              UINT(CShutterRectTracker::resizeOutside) == UINT(CRectTracker::resizeOutside) &&
              UINT(CShutterRectTracker::hatchInside) == UINT(CRectTracker::hatchInside));
static_assert(int(CShutterRectTracker::hitNothing) == int(CRectTracker::hitNothing) &&
              int(CShutterRectTracker::hitTopLeft) == int(CRectTracker::hitTopLeft) &&
              int(CShutterRectTracker::hitLeft) == int(CRectTracker::hitLeft) &&
              int(CShutterRectTracker::hitMiddle) == int(CRectTracker::hitMiddle));

int ShapeOf(CBitmapView* view)
{
    if (view == nullptr)
        return CShutterRectTracker::noShape;
    const int code = view->GetActionCode(0, POINT{0, 0});
    const int manual = view->GetManualShutterType();
    if (code == frames::VM_SHUTTER_RECTANGLE || code == frames::VM_ACTIVE_SHUTTER_RECTANGLE ||
        manual == CShutterRectTracker::rectangleShape)
        return CShutterRectTracker::rectangleShape;
    if (code == frames::VM_SHUTTER_ELLIPSE || code == frames::VM_ACTIVE_SHUTTER_ELLIPSE ||
        manual == CShutterRectTracker::ellipseShape)
        return CShutterRectTracker::ellipseShape;
    return CShutterRectTracker::noShape;
}

}

const CShutterRectTracker::SharedResources& CShutterRectTracker::Shared()
{
    static SharedResources shared;
    static std::once_flag made;
    // Runs once even when several threads ask first; later callers get the filled structure
    // without loading anything again.
    std::call_once(made, [] {
        // The class library's trackers draw with the same brush and pen.
        shared.hatchBrush = TrackerHatchBrush();
        shared.dottedPen = TrackerDottedPen();
        shared.handleSize = static_cast<int>(::GetProfileIntW(L"windows", L"oleinplaceborderwidth", 4));
        for (int handle = 0; handle < 10; ++handle)
            shared.cursors[handle] = LoadTrackerCursor(handle);
    });
    return shared;
}

CShutterRectTracker::CShutterRectTracker(const RECT& rect, UINT style, CBitmapView* view)
    : m_nStyle(style), m_rect(rect), m_rectInitial(rect), m_view(view)
{
    m_nHandleSize = Shared().handleSize;
    // Derived from the handle size, which therefore has to be set first: 4 gives a minimum of 8 by
    // 8.
    m_sizeMin = CSize(2 * m_nHandleSize, 2 * m_nHandleSize);
    m_nShape = ShapeOf(view);
}

CShutterRectTracker::~CShutterRectTracker()
{
    if (m_captureWindow != nullptr && m_captureWindow->GetSafeHwnd() != nullptr &&
        ::GetCapture() == m_captureWindow->GetSafeHwnd())
        ::ReleaseCapture();
}

void CShutterRectTracker::DrawTrackerRect(const RECT*, CWnd*, CDC*, CWnd*) {}

void CShutterRectTracker::OnChangedRect(const RECT&) {}

UINT CShutterRectTracker::GetHandleMask() const
{
    // Starts with bits 0 to 7 set; the four corners are never cleared here. With a handle size of
    // 4 the room is 12, so a width of 17 keeps the top and bottom middles and 16 drops them. The
    // sides are measured without sign because a drag may leave the rectangle inverted.
    UINT mask = 0xFF;
    const int room = 3 * m_nHandleSize;
    if (std::abs(m_rect.Width()) - room < 5)
        mask &= ~0x50u; // the top and bottom middles
    if (std::abs(m_rect.Height()) - room < 5)
        mask &= ~0xA0u; // the right and left middles
    return mask;
}

int CShutterRectTracker::GetHandleSize(const RECT* rect) const
{
    // Normalised first, since an inverted rectangle would give negative sides and so a negative
    // handle size.
    const CRect measured = NormalisedTrackerRect(rect != nullptr ? *rect : static_cast<const RECT&>(m_rect));
    int size = m_nHandleSize;
    if ((m_nStyle & resizeOutside) == 0) {
        const int smaller = std::min(measured.Width(), measured.Height());
        // Keeps two handles on one side from overlapping: with size 4 and a smaller side of 6 the
        // result is 3, and an empty rectangle gives 0.
        if (2 * size > smaller)
            size = smaller / 2;
    }
    return size;
}

RECT CShutterRectTracker::GetTrueRect() const
{
    return TrackerTrueRect(m_rect, m_nStyle, GetHandleSize());
}

RECT CShutterRectTracker::GetHandleRect(int handle) const
{
    return TrackerHandleRect(m_rect, m_nStyle, GetHandleSize(), handle);
}

int CShutterRectTracker::HitTestHandles(POINT point) const
{
    return TrackerHitTest(m_rect, m_nStyle, GetHandleSize(), GetHandleMask(), point);
}

bool CShutterRectTracker::SetHandleCursor(CWnd* view, UINT hitTest)
{
    if (hitTest != HTCLIENT || view == nullptr || view->GetSafeHwnd() == nullptr)
        return false;
    POINT point{0, 0};
    ::GetCursorPos(&point);
    // The tracker's rectangle is in client coordinates, while the cursor position arrives in
    // screen coordinates.
    view->ScreenToClient(&point);
    int handle = HitTestHandles(point);
    // Has to return before the cursor table is read, because hitNothing is -1 and no valid index.
    if (handle == hitNothing)
        return false;
    // A move hit outside the bare rectangle can only lie on the hatching around it, which has its
    // own cursor at index 9.
    if (handle == hitMiddle && (m_nStyle & hatchedBorder) != 0 && !NormalisedTrackerRect(m_rect).PtInRect(point))
        handle = hitBetweenHandles;
    ::SetCursor(Shared().cursors[handle]);
    return true;
}

// Only the dragged edge is corrected and the opposite one stays put; a corner passes through both
// switches, once for each axis. The move area is left alone because TrackHandle restores its width
// and height itself.
void CShutterRectTracker::AdjustRect(int handle, RECT* rect)
{
    if (rect == nullptr || handle == hitMiddle)
        return;
    // Puts the moved edge at the minimum from the opposite one when the extent is short of it: on
    // the side where it lies when the rectangle may turn inside out, else on its own side.
    const bool invert = m_bAllowInvert != FALSE;
    // With the right edge at 100 and a minimum of 8, a left edge dragged to 97 goes back to 92.
    // Dragged to 103 it becomes 108 when inversion is allowed, staying on the side the user
    // reached, and 92 when it is not.
    const auto keep = [invert](LONG& moved, LONG opposite, bool movedIsFar, LONG minimum) {
        const LONG extent = movedIsFar ? moved - opposite : opposite - moved;
        const LONG measured = invert ? std::abs(extent) : extent;
        if (measured >= minimum)
            return;
        const bool ownSide = !invert || extent >= 0;
        moved = (movedIsFar == ownSide) ? opposite + minimum : opposite - minimum;
    };
    switch (handle) {
    case hitTopLeft:
    case hitBottomLeft:
    case hitLeft:
        keep(rect->left, rect->right, false, m_sizeMin.cx);
        break;
    case hitTopRight:
    case hitBottomRight:
    case hitRight:
        keep(rect->right, rect->left, true, m_sizeMin.cx);
        break;
    default:
        break;
    }
    switch (handle) {
    case hitTopLeft:
    case hitTopRight:
    case hitTop:
        keep(rect->top, rect->bottom, false, m_sizeMin.cy);
        break;
    case hitBottomLeft:
    case hitBottomRight:
    case hitBottom:
        keep(rect->bottom, rect->top, true, m_sizeMin.cy);
        break;
    default:
        break;
    }
}

bool CShutterRectTracker::Track(CWnd* view, POINT point, bool allowInvert, CWnd* clipTo)
{
    const int handle = HitTestHandles(point);
    if (handle == hitNothing)
        return false;
    m_bAllowInvert = allowInvert ? TRUE : FALSE;
    return TrackHandle(handle, view, point, clipTo);
}

bool CShutterRectTracker::TrackRubberBand(CWnd* view, POINT point, bool allowInvert)
{
    m_captureWindow = view;
    m_bAllowInvert = allowInvert ? TRUE : FALSE;
    // The band starts empty at the point, so its corner follows the cursor without an offset. The
    // previous rectangle is overwritten here and does not come back on a cancel or a plain click;
    // both leave the empty one.
    m_rect = CRect(point.x, point.y, point.x, point.y);
    return TrackHandle(hitBottomRight, view, point, nullptr);
}

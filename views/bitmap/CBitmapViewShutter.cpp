// Owner: the bitmap view's shutter and measurement hooks. Editing the manual display shutter with
// its tracker, and what the view does when the mouse leaves it and when it becomes active or
// inactive.
#include "views/bitmap/CBitmapView.h"

#include "frames/generic/ViewModes.h"
#include "platform/mfc/core/CRect.h"
#include "platform/window/InputFunctions.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Sections.h"

#include <initializer_list>

namespace {

// HasManualShutter counts just these two values as a shutter; 0 in m_manualShutterType stands for
// none.
constexpr int kRectangleShutter = 1;
constexpr int kEllipseShutter = 2;
// TrackNew's mode: the new rectangle may be dragged in any direction.
constexpr UINT kTrackNewAnyDirection = 1;

bool IsOneOf(int code, std::initializer_list<int> codes)
{
    for (const int candidate : codes)
        if (candidate == code)
            return true;
    return false;
}

// The tracker's rectangle includes its outline; the shutter is what lies inside it.
RECT InsideOutline(const RECT& rect)
{
    // A tracker rectangle from (10, 10) to (110, 60) gives a shutter from (11, 11) to (109, 59).
    // One that is two pixels wide or high, or less, comes out empty, and SetManualShutter then
    // clears the shutter instead of storing it.
    CRect inside(rect);
    inside.DeflateRect(1, 1);
    return inside;
}

}

POINT CBitmapView::GetCursorClientPoint() const
{
    // Without a window there is nothing to convert against, and the point stays in screen
    // coordinates.
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    if (m_hWnd != nullptr)
        ::ScreenToClient(m_hWnd, &cursor);
    return cursor;
}

void CBitmapView::ReleaseShutterTracker()
{
    m_shutterTracker.reset();
}

void CBitmapView::OnShutterRectangleButtonDown(UINT flags, POINT point)
{
    RunShutterTool(flags, point, kRectangleShutter, frames::VM_ACTIVE_SHUTTER_RECTANGLE);
}

void CBitmapView::OnShutterEllipseButtonDown(UINT flags, POINT point)
{
    RunShutterTool(flags, point, kEllipseShutter, frames::VM_ACTIVE_SHUTTER_ELLIPSE);
}

// Both drawing tools run through here: type is stored with the finished shutter, dragCode is the
// action shown while the mouse is down. The whole drag happens inside TrackShutter, so the lines
// after it already belong to the end of the drag. An unfinished drag leaves the stored shutter as
// it was.
void CBitmapView::RunShutterTool(UINT flags, POINT point, int type, int dragCode)
{
    // The tracker runs its own mouse loop; the view's capture would take its messages.
    ::ReleaseCapture();
    m_actionInProgress = true;
    SetCurrentAction(dragCode, false);
    bool finished = false;
    if (m_shutterTracker != nullptr) {
        Invalidate(FALSE);
        finished = views::GetMeasurementServices().TrackShutter(m_shutterTracker.get(), *this, point, flags, false);
    } else {
        // The new tracker starts from the shutter the view shows now, or from an empty rectangle
        // if it has none. GetShutterRect may have written to the rectangle before failing, hence
        // the second reset.
        RECT current{0, 0, 0, 0};
        if (!GetShutterRect(current, nullptr))
            current = RECT{0, 0, 0, 0};
        m_shutterTracker.reset(views::GetMeasurementServices().CreateShutterTracker(*this, current));
        finished = m_shutterTracker != nullptr &&
                   views::GetMeasurementServices().TrackShutter(m_shutterTracker.get(), *this, point,
                                                                kTrackNewAnyDirection, true);
    }
    if (finished) {
        // The rectangle lives in the tracker, so it has to be read before ReleaseShutterTracker
        // below. An empty result makes SetManualShutter release the tracker early; the release
        // below then finds nothing left to do.
        SetManualShutter(InsideOutline(views::GetMeasurementServices().GetShutterTrackerRect(m_shutterTracker.get())),
                         type);
        m_actionInProgress = false;
    }
    // The drag's tracker ends with it; hovering over the shutter makes a new one.
    ReleaseShutterTracker();
    RefreshCursorOfViewUnderMouse();
    SetCurrentAction(0, false);
    Invalidate(FALSE);
}

void CBitmapView::OnShutterEditButtonDown(UINT flags, POINT point)
{
    ::ReleaseCapture();
    SetCurrentAction(frames::VM_ACTIVE_SHUTTER_HI, false);
    if (m_shutterTracker == nullptr)
        return;
    Invalidate(FALSE);
    // Editing moves or resizes the shutter but keeps its type, whereas the drawing tools pass
    // their own.
    if (views::GetMeasurementServices().TrackShutter(m_shutterTracker.get(), *this, point, flags, false))
        SetManualShutter(InsideOutline(views::GetMeasurementServices().GetShutterTrackerRect(m_shutterTracker.get())),
                         m_manualShutterType);
    ReleaseShutterTracker();
    RefreshCursorOfViewUnderMouse();
    SetCurrentAction(0, false);
    Invalidate(FALSE);
}

void CBitmapView::SetManualShutter(const RECT& rect, int type)
{
    if (CRect(rect).IsRectEmpty()) {
        ClearManualShutter();
        return;
    }
    m_manualShutterType = type;
    // The corners are kept in image coordinates, so they hold when zoom or position changes the
    // view pixels. This overload does not redraw; the mouse handlers that call it invalidate the
    // view themselves.
    m_shutterCorner1 = ViewToImage(zolib::Point2{double(rect.left), double(rect.top)});
    m_shutterCorner2 = ViewToImage(zolib::Point2{double(rect.right), double(rect.bottom)});
}

// Here the corners are already image coordinates and are stored unconverted. Type 0 clears the
// shutter whatever the corners are.
void CBitmapView::SetManualShutter(int type, const zolib::Point2& first, const zolib::Point2& second)
{
    if (type == 0) {
        ClearManualShutter();
        return;
    }
    m_manualShutterType = type;
    m_shutterCorner1 = first;
    m_shutterCorner2 = second;
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}

void CBitmapView::ClearManualShutter()
{
    m_shutterCorner1 = zolib::Point2{0, 0};
    m_shutterCorner2 = zolib::Point2{0, 0};
    m_manualShutterType = 0;
    if (m_shutterTracker != nullptr) {
        ReleaseShutterTracker();
        RefreshCursorOfViewUnderMouse();
    }
    // Only the shutter's own hover and edit actions are reset; another tool that happens to be
    // selected stays selected.
    const int code = GetActionCode(0, m_lastMousePoint);
    if (code == frames::VM_SHUTTER_HI || code == frames::VM_ACTIVE_SHUTTER_HI)
        SetCurrentAction(0, false);
    if (::IsWindow(m_hWnd) != FALSE)
        Invalidate(FALSE);
}

bool CBitmapView::HasManualShutter()
{
    return m_manualShutterType == kRectangleShutter || m_manualShutterType == kEllipseShutter;
}

bool CBitmapView::IsPointInShutter(POINT point)
{
    RECT shutter{0, 0, 0, 0};
    // The test uses the bounding rectangle for both types, so the corners outside an ellipse count
    // as inside. PtInRect leaves out the right and bottom edges: with a shutter from x = 10 to x =
    // 20, 19 is in and 20 is not.
    return HasManualShutter() && GetShutterRect(shutter, nullptr) && CRect(shutter).PtInRect(point);
}

void CBitmapView::UpdateShutterHover()
{
    if (!HasManualShutter())
        return;
    // Inside the shutter, a view without a tracker switches to the hover action, while an existing
    // tracker is moved to where the shutter lies now, which matters after a graph rebuild.
    // Outside, only a view that has a tracker drops it and resets its action, so plain mouse moves
    // elsewhere do not disturb the selected tool.
    if (IsPointInShutter(GetCursorClientPoint())) {
        RECT shutter{0, 0, 0, 0};
        if (m_shutterTracker == nullptr)
            SetCurrentAction(frames::VM_SHUTTER_HI, false);
        else if (GetShutterRect(shutter, nullptr))
            views::GetMeasurementServices().SetShutterTrackerRect(m_shutterTracker.get(), shutter);
        RefreshCursorOfViewUnderMouse();
    } else if (m_shutterTracker != nullptr) {
        ReleaseShutterTracker();
        SetCurrentAction(0, false);
    }
}

void CBitmapView::OnMouseLeave()
{
    UpdateStructureTooltip();
    const int code = GetActionCode(0, m_lastMousePoint);
    // The codes of a running drag (the VM_ACTIVE ones) are not in this list, so leaving the view
    // in the middle of a drag does not take its tracker away.
    if (IsOneOf(code, {frames::VM_SHUTTER_RECTANGLE, frames::VM_SHUTTER_ELLIPSE, frames::VM_SHUTTER_HI}) &&
        m_shutterTracker != nullptr) {
        ReleaseShutterTracker();
        SetCurrentAction(0, false);
        Invalidate(FALSE);
    }
    CBaseView::OnMouseLeave();
}

void CBitmapView::OnActivate()
{
    CBaseView::OnActivate();
    // A view that already has a manual shutter gives up the rectangle or ellipse tool when it
    // becomes active; a view without one keeps the tool, ready to draw.
    const int code = GetActionCode(0, m_lastMousePoint);
    if (HasManualShutter() && (code == frames::VM_SHUTTER_RECTANGLE || code == frames::VM_SHUTTER_ELLIPSE))
        SetCurrentAction(0, false);
    if (views::GetSectionServices().OnSectionLinesViewActivated(*this))
        Invalidate(FALSE);
}

void CBitmapView::OnDeactivate()
{
    if (views::GetSectionServices().OnSectionLinesViewDeactivated(*this))
        Invalidate(FALSE);
    const int code = GetActionCode(0, m_lastMousePoint);
    // Both the waiting and the running codes of the polygon and snake tools are listed, so a
    // half-drawn contour is dropped too. The action code itself is left alone.
    if (IsOneOf(code, {frames::VM_ROI_POLYGON, frames::VM_ACTIVE_ROI_POLYGON, frames::VM_ROI_SNAKE,
                       frames::VM_ACTIVE_ROI_SNAKE})) {
        ClearEditedContour();
        Invalidate(FALSE);
    }
}

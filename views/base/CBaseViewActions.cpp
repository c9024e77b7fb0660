// What a view does by its action code: the button dispatchers, the base press and release
// handlers of the action codes, the mouse tools of the buttons' settings, the mouse-move
// dispatcher with browsing through images and the start of a press-and-move.
#include "views/base/CBaseView.h"

#include "app/notify/MouseButtonActions.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "platform/mfc/core/CRectTracker.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralSwitchSettings.h"
#include "views/base/ViewMouseHooks.h"
#include "views/base/WindowLevelDrag.h"
#include "views/neighbours/Measurements.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// GetKeyState reports the key as of the last input message this thread took from its queue, so the
// answer fits the message being handled. The high bit means held down; the low toggle bit is
// masked out.
bool IsKeyHeld(int key)
{
    return (::GetKeyState(key) & 0x8000) != 0;
}

// The dead zone around a press; a stored value below 0 counts as none.
int ButtonDeadZone()
{
    return std::max(Settings::GetMouseButtonDeadZonePx(), 0);
}

// The pixels of mouse movement that step one image; a stored value below 1 counts as 1.
int MoveSensitivity()
{
    // DispatchMouseMove divides by this value, so the lower bound of 1 also rules out a division
    // by zero.
    return std::max(Settings::GetMouseMoveSensitivityPx(), 1);
}

// Runs the first idle step at once instead of waiting for the message queue to empty. Without an
// application object it does nothing.
void RunIdleOnce()
{
    if (CWinApp* application = AfxGetApp(); application != nullptr)
        application->OnIdle(0);
}

}

// --- Handlers and the mouse tools ------------------------------------------------------------------

const CBaseView::ButtonHandler* CBaseView::DispatchButtonActionHandler()
{
    // A function-local static, so the returned pointer stays valid after the call and can be kept.
    // It holds only a member function pointer, so views can share it.
    static const ButtonHandler handler{&CBaseView::RunDispatchButtonAction};
    return &handler;
}

const CBaseView::ButtonHandler* CBaseView::DispatchButtonUpActionHandler()
{
    static const ButtonHandler handler{&CBaseView::RunDispatchButtonUpAction};
    return &handler;
}

const CBaseView::ButtonHandler* CBaseView::ContextCommandHandler()
{
    static const ButtonHandler handler{&CBaseView::RunContextCommand};
    return &handler;
}

void CBaseView::RunDispatchButtonAction(UINT flags, POINT point)
{
    // A ButtonHandler is called with flags and point only. The message is filled in as a constant,
    // which has no effect here because DispatchButtonAction leaves that parameter unnamed.
    DispatchButtonAction(WM_LBUTTONDOWN, flags, point);
}

void CBaseView::RunDispatchButtonUpAction(UINT flags, POINT point)
{
    DispatchButtonUpAction(WM_LBUTTONUP, flags, point);
}

void CBaseView::RunContextCommand(UINT, POINT point)
{
    OnContextCommand(point);
}

// Turns a stored button setting into a tool that can be started. Null covers both an unknown
// setting and an entry without a press action, so callers need one check only.
const MouseButtonAction* CBaseView::GetMouseTool(int settingValue)
{
    const MouseButtonAction* tool = GetMouseButtonAction(settingValue);
    return tool != nullptr && tool->press != MouseButtonPress::None ? tool : nullptr;
}

const CBaseView::ButtonHandler* CBaseView::GetMouseToolDownHandler(const MouseButtonAction& tool)
{
    static const ButtonHandler pan{&CBaseView::OnPanButtonDown};
    static const ButtonHandler zoom{&CBaseView::OnZoomButtonDown};
    static const ButtonHandler rotate{&CBaseView::OnRotateButtonDown};
    static const ButtonHandler windowLevel{&CBaseView::OnWindowLevelButtonDown};
    static const ButtonHandler windowLevelRect{&CBaseView::OnWindowLevelRectButtonDown};
    static const ButtonHandler magnify{&CBaseView::OnMagnifyButtonDown};
    static const ButtonHandler stack{&CBaseView::OnStackButtonDown};
    switch (tool.press) {
    case MouseButtonPress::Move:
        return &pan;
    case MouseButtonPress::Zoom:
        return &zoom;
    case MouseButtonPress::Rotate:
        return &rotate;
    case MouseButtonPress::Gray:
        return &windowLevel;
    case MouseButtonPress::GrayRect:
        return &windowLevelRect;
    case MouseButtonPress::Magnify:
        return &magnify;
    case MouseButtonPress::Stack:
        return &stack;
    // An entry without a press action leaves the switch and yields null, which StartPressAndMove
    // takes as nothing to start.
    case MouseButtonPress::None:
        break;
    }
    return nullptr;
}

// Tools whose release only has to end the action share one handler. The two window/level tools
// have their own because they must also drop the window saved at the press.
const CBaseView::ButtonHandler* CBaseView::GetMouseToolUpHandler(const MouseButtonAction& tool)
{
    static const ButtonHandler shared{&CBaseView::OnSharedButtonUp};
    static const ButtonHandler windowLevel{&CBaseView::OnWindowLevelButtonUp};
    static const ButtonHandler windowLevelRect{&CBaseView::OnWindowLevelRectButtonUp};
    switch (tool.release) {
    case MouseButtonRelease::Shared:
        return &shared;
    case MouseButtonRelease::Gray:
        return &windowLevel;
    case MouseButtonRelease::GrayRect:
        return &windowLevelRect;
    case MouseButtonRelease::None:
        break;
    }
    return nullptr;
}

// Expects exactly one MK_ button flag. A combination such as MK_LBUTTON | MK_SHIFT matches no case
// and gives null, so modifiers must be added after this lookup.
const MouseButtonAction* CBaseView::GetToolOfButton(UINT button)
{
    switch (button) {
    case MK_LBUTTON:
        return GetMouseTool(Settings::GetLeftButton());
    case MK_RBUTTON:
        return GetMouseTool(Settings::GetRightButton());
    case MK_MBUTTON:
        return GetMouseTool(Settings::GetMiddleButton());
    case MK_XBUTTON1:
        return GetMouseTool(Settings::GetExtraMouse1Button());
    case MK_XBUTTON2:
        return GetMouseTool(Settings::GetExtraMouse2Button());
    default:
        return nullptr;
    }
}

// --- Dispatch by action code ---------------------------------------------------------------------

void CBaseView::DispatchButtonAction(UINT, UINT flags, POINT point)
{
    // A new press starts as an ordinary one. StartPressAndMove sets the flag later, once the
    // movement has started the button's own tool.
    m_pressAndMove = false;
    switch (GetActionCode(flags, point)) {
    case frames::VM_POINT_SELECTION:
        OnButtonAction(flags, point);
        break;
    case frames::VM_MOVE:
        OnPanButtonDown(flags, point);
        break;
    case frames::VM_ZOOM:
        OnZoomButtonDown(flags, point);
        break;
    case frames::VM_GRAY:
        OnWindowLevelButtonDown(flags, point);
        break;
    case frames::VM_PROBE:
        OnProbeButtonDown(flags, point);
        break;
    case frames::VM_MAGNIFY:
        OnMagnifyButtonDown(flags, point);
        break;
    case frames::VM_STACK:
        OnStackButtonDown(flags, point);
        break;
    // The press is left undecided. Either DispatchMouseMove starts the tool once the pointer
    // leaves the dead zone, or DispatchButtonUpAction ends it as a plain click.
    case frames::VM_BUTTON:
        break;
    default:
        if (m_viewDragMode == 0)
            m_actionInProgress = true;
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), kMouseMoveCursorQuery);
        break;
    }
}

void CBaseView::DispatchButtonUpAction(UINT, UINT flags, POINT point)
{
    // The press dispatcher matches the resting codes, while this one matches their VM_ACTIVE_
    // counterparts, the same codes the press handlers hand to BeginBaseAction.
    switch (GetActionCode(flags, point)) {
    case frames::VM_ACTIVE_POINT_SELECTION:
        OnButtonActionUp(flags, point);
        break;
    case frames::VM_ACTIVE_MOVE:
        OnPanButtonUp(flags, point);
        break;
    case frames::VM_ACTIVE_ZOOM:
        OnZoomButtonUp(flags, point);
        break;
    case frames::VM_ACTIVE_GRAY:
        OnWindowLevelButtonUp(flags, point);
        break;
    case frames::VM_ACTIVE_PROBE:
        OnProbeButtonUp(flags, point);
        break;
    case frames::VM_ACTIVE_MAGNIFY:
        OnMagnifyButtonUp(flags, point);
        break;
    case frames::VM_ACTIVE_STACK:
        OnStackButtonUp(flags, point);
        break;
    case frames::VM_BUTTON:
        // The press never moved far enough to start the button's tool.
        SetCurrentAction(0, true);
        m_actionInProgress = false;
        break;
    default:
        m_actionInProgress = false;
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), kMouseMoveCursorQuery);
        break;
    }
}

// --- The base handlers ---------------------------------------------------------------------------

void CBaseView::BeginBaseAction(POINT point, int releaseCode)
{
    // Drag distances are measured from this point: the dead zone, the image steps and the
    // window/level change. It is stored before RecomputeAction so that it already holds during
    // that call.
    m_actionAnchor = point;
    if (m_viewDragMode == 0)
        m_actionInProgress = true;
    RecomputeAction(releaseCode, point);
}

void CBaseView::EndBaseAction()
{
    m_actionInProgress = false;
    // The drag ends in the mode it started from, which RecomputeAction left with the frame.
    CGenericFrameWnd* frame = GetFrame();
    // The release handlers pass no position on, so the code is looked up at the last point a move
    // or press recorded.
    const int code = GetActionCode(0, m_lastMousePoint);
    // A set low bit is how this code recognises an action in progress; DispatchMouseMove uses the
    // same test the other way round. Without a frame the view falls back to action 0.
    if ((code & 1) != 0 && code != frames::VM_ACTIVE_BUTTON)
        SetCurrentAction(frame != nullptr ? frame->GetLastViewMode() : 0, true);
    else
        RefreshCursor();
}

// OnActionStarted comes last, so it finds the anchor and the action code already set for this
// press.
void CBaseView::OnButtonAction(UINT flags, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_POINT_SELECTION);
    OnActionStarted(flags, point);
}

void CBaseView::OnButtonActionUp(UINT, POINT)
{
    EndBaseAction();
}

void CBaseView::OnPanButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_MOVE);
    // DispatchMouseMove now drops a move message that merely repeats the press position, and a
    // release without movement is looked up at this point.
    m_lastMousePoint = point;
}

void CBaseView::OnPanButtonUp(UINT, POINT)
{
    EndBaseAction();
}

void CBaseView::OnRotateButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_ROTATE);
}

void CBaseView::OnRotateButtonUp(UINT, POINT)
{
    EndBaseAction();
}

void CBaseView::OnZoomButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_ZOOM);
}

void CBaseView::OnZoomButtonUp(UINT, POINT)
{
    EndBaseAction();
}

// Covers the whole gesture in one call: press, rectangle tracking and release. It returns only
// after the tracker has finished.
void CBaseView::OnZoomRectButtonDown(UINT flags, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_ZOOM_RECT);
    // The tracker takes the mouse itself and runs until the button is released.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Pending idle work is done now, because the tracker's own message loop holds up the
    // application's normal one until the drag ends.
    RunIdleOnce();
    CRectTracker tracker;
    // TRUE lets the rectangle be dragged up or to the left of the press point. Its edges can then
    // be reversed, hence the normalizing before width and height are read.
    if (tracker.TrackRubberBand(this, CPoint(point.x, point.y), TRUE)) {
        CRect band = tracker.m_rect;
        band.NormalizeRect();
        CRect client;
        GetClientRect(&client);
        // Smaller than the drag threshold it is a click, not a rectangle.
        const int threshold = static_cast<int>(std::max(client.Width(), client.Height()) / 40.0);
        // One side over the threshold is enough. In a client area of 1200 by 800 the threshold is
        // 30, so a band of 31 by 5 counts and one of 30 by 30 does not.
        if (band.Width() > threshold || band.Height() > threshold)
            OnRectangle(band);
    }
    POINT released{0, 0};
    if (::GetCursorPos(&released))
        ScreenToClient(&released);
    // The tracker has consumed the button release, so the release handler is called directly, with
    // the cursor position converted to client coordinates.
    OnZoomRectButtonUp(flags, released);
}

void CBaseView::OnZoomRectButtonUp(UINT, POINT)
{
    EndBaseAction();
}

void CBaseView::OnWindowLevelButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_GRAY);
    // OnWindowLevelDrag computes each result from this saved window and the distance to the
    // anchor, so it must be saved before the first move.
    SaveWindowLevel();
    m_keyStateAtButtonDown = GetKeyStateFlags();
}

void CBaseView::OnWindowLevelButtonUp(UINT, POINT)
{
    EndBaseAction();
    ClearSavedWindowLevel();
}

void CBaseView::OnWindowLevelRectButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_GRAY_RECT);
    SaveWindowLevel();
    m_keyStateAtButtonDown = GetKeyStateFlags();
    RunIdleOnce();
}

void CBaseView::OnWindowLevelRectButtonUp(UINT, POINT)
{
    EndBaseAction();
    ClearSavedWindowLevel();
    Invalidate();
}

void CBaseView::OnProbeButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_PROBE);
    views::GetMeasurementServices().StartProbeTool(*this, point);
}

void CBaseView::OnProbeButtonUp(UINT, POINT)
{
    EndBaseAction();
}

void CBaseView::OnMagnifyButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_MAGNIFY);
    // True marks the start of magnifying; the moves that follow pass false from DispatchMouseMove.
    if (CGenericFrameWnd* frame = GetFrame())
        frame->UpdateMagnifier(this, true);
}

void CBaseView::OnMagnifyButtonUp(UINT, POINT)
{
    EndBaseAction();
}

void CBaseView::OnStackButtonDown(UINT, POINT point)
{
    BeginBaseAction(point, frames::VM_ACTIVE_STACK);
    m_lastMousePoint = point;
    // Browsing keeps two anchors. The action anchor counts pixels towards the next image step,
    // while this one measures movement across the current axis, to decide whether to change
    // direction.
    m_browseAnchor = point;
}

void CBaseView::OnStackButtonUp(UINT, POINT)
{
    EndBaseAction();
}

void CBaseView::OnSharedButtonUp(UINT, POINT)
{
    EndBaseAction();
}

// The base view ignores the rectangle that OnZoomRectButtonDown delivers.
void CBaseView::OnRectangle(const RECT&) {}

// --- Mouse moves -----------------------------------------------------------------------------------

void CBaseView::DispatchMouseMove(UINT, POINT point)
{
    // Windows can send mouse-move messages although the pointer has not moved; these must not
    // trigger any work.
    if (point.x == m_lastMousePoint.x && point.y == m_lastMousePoint.y)
        return;
    const int code = GetActionCode(0, point);
    if (IsKeyHeld(VK_RBUTTON) && (code & 1) == 0 && StartPressAndMove(point))
        return;
    switch (code) {
    case frames::VM_ACTIVE_MAGNIFY:
        if (CGenericFrameWnd* frame = GetFrame())
            frame->UpdateMagnifier(this, false);
        break;
    case frames::VM_ACTIVE_STACK: {
        // Comes before the step count because a change of direction moves the action anchor to
        // this point, which makes the step 0 for this move.
        UpdateBrowseDirection(point);
        const bool horizontal = m_browseDirection == 2;
        const int along = horizontal ? point.x - m_actionAnchor.x : point.y - m_actionAnchor.y;
        // Integer division cuts towards zero. With a sensitivity of 10, 25 pixels give 2 steps,
        // -10 gives -1 and -9 gives none.
        const int step = along / MoveSensitivity();
        if (step != 0) {
            // 3 steps vertically, 1 vertically with Alt held, 2 horizontally.
            const int mode = horizontal ? 2 : (IsKeyHeld(VK_MENU) ? 1 : 3);
            if (CGenericFrameWnd* frame = GetFrame())
                frame->ScrollImages(step, mode, 0);
            // Counting restarts at the pointer after a step, so of 25 pixels at sensitivity 10 the
            // 5 left over are not carried on. Without a step the anchor stays and short moves add
            // up.
            m_actionAnchor = point;
        }
        break;
    }
    case frames::VM_BUTTON:
        StartPressAndMove(point);
        return;
    default:
        break;
    }
    m_lastMousePoint = point;
}

// Decides the browse axis: 0 is undecided, 1 vertical, 2 horizontal. The vertical and horizontal
// arguments say which axes have something to browse, and switched tells the caller to restart its
// anchors.
int CBaseView::NextBrowseDirection(int direction, int dx, int dy, bool vertical, bool horizontal, int deadZone,
                                   bool& switched)
{
    switched = false;
    // Only the larger axis of the movement counts.
    if (std::abs(dy) < std::abs(dx))
        dy = 0;
    else
        dx = 0;
    // Leaving a chosen axis takes more than three dead zones. With a dead zone of 4 in direction
    // 1, a movement of 13 across and 5 down switches to 2, while 12 across does not.
    const int limit = 3 * std::max(deadZone, 0);
    switch (direction) {
    case 0:
        // From the undecided state a single pixel is enough. Equal distances count as vertical,
        // because the horizontal part was set to 0 above.
        if (vertical && dy != 0) {
            switched = true;
            return 1;
        }
        if (horizontal && dx != 0) {
            switched = true;
            return 2;
        }
        return 0;
    case 1:
        if (horizontal && std::abs(dx) > limit) {
            switched = true;
            return 2;
        }
        return 1;
    default:
        if (vertical && std::abs(dy) > limit) {
            switched = true;
            return 1;
        }
        return direction;
    }
}

void CBaseView::UpdateBrowseDirection(POINT point)
{
    // Without a pane or working area both axes count as unavailable, and the direction stays as it
    // is.
    const CWorkingAreaWnd* area = m_pane != nullptr ? m_pane->GetWorkingAreaWnd() : nullptr;
    const bool vertical = area != nullptr && area->HasImageOrFrameRange();
    const bool horizontal = area != nullptr && area->HasDimensionRowRange();
    const int dx = point.x - m_browseAnchor.x;
    const int dy = point.y - m_browseAnchor.y;
    bool switched = false;
    m_browseDirection =
        NextBrowseDirection(m_browseDirection, dx, dy, vertical, horizontal, ButtonDeadZone(), switched);
    if (switched) {
        // Both anchors move to the turning point, so pixels travelled along the old axis do not
        // count as steps on the new one.
        m_browseAnchor = point;
        m_actionAnchor = point;
        SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hWnd), kMouseMoveCursorQuery);
        return;
    }
    // A movement without any part across the browse axis starts the cross count anew.
    const bool crossless = std::abs(dy) < std::abs(dx) ? m_browseDirection == 2 : m_browseDirection == 1;
    // In direction 1 a movement of 2 across and 5 down resets the anchor and forgets the 2. One of
    // 5 across and 2 down keeps it, so the sideways distance can grow to the limit.
    if (crossless)
        m_browseAnchor = point;
}

bool CBaseView::StartPressAndMove(POINT point)
{
    // The hit test uses the point of the press, not the current one, so where the drag began
    // decides.
    if (m_viewDragMode != 0 || HitTestClientPoint(m_actionAnchor) != S_OK)
        return false;
    const int deadZone = ButtonDeadZone();
    // The dead zone is a square: with 4 pixels, an offset of (4, 4) is still inside and (5, 0) is
    // outside.
    if (std::abs(point.x - m_actionAnchor.x) <= deadZone && std::abs(point.y - m_actionAnchor.y) <= deadZone)
        return false;
    if (GetActionCode(0, point) != frames::VM_BUTTON)
        return false;
    const bool left = IsKeyHeld(VK_LBUTTON);
    const bool right = IsKeyHeld(VK_RBUTTON);
    const bool others = IsKeyHeld(VK_MBUTTON) || IsKeyHeld(VK_XBUTTON1) || IsKeyHeld(VK_XBUTTON2);
    // Exactly one of the left and right buttons must be held. Equal values mean both or neither.
    if (left == right || others)
        return false;
    const UINT button = left ? MK_LBUTTON : MK_RBUTTON;
    const MouseButtonAction* tool = GetToolOfButton(button);
    const ButtonHandler* down = tool != nullptr ? GetMouseToolDownHandler(*tool) : nullptr;
    // A non-null handler implies a non-null tool, so the tool can be dereferenced in the second
    // half of this test.
    if (down == nullptr || !IsActionAvailable(static_cast<int>(tool->actionCode)))
        return false;
    m_pressAndMove = true;
    // Rebuilds the flags a button message would carry, because the press is replayed here from a
    // mouse move. The point handed on is the current one, not that of the original press.
    UINT flags = button;
    if (IsKeyHeld(VK_SHIFT))
        flags |= MK_SHIFT;
    if (IsKeyHeld(VK_CONTROL))
        flags |= MK_CONTROL;
    OnMouseButtonDown(flags, point, button, down);
    return true;
}

// --- Window/level by dragging --------------------------------------------------------------------

bool CBaseView::OnWindowLevelDrag(WindowLevelPreset& result, POINT point)
{
    // Shift pressed or let go during the drag starts it again from here, in the other speed.
    const std::uint32_t keys = GetKeyStateFlags();
    // Needs a difference in the key flags and Shift in the old or the new state, so another flag
    // changing while Shift stays held restarts the drag too.
    if (keys != m_keyStateAtButtonDown && ((keys | m_keyStateAtButtonDown) & kKeyStateShift) != 0) {
        m_actionAnchor = point;
        m_keyStateAtButtonDown = keys;
        SaveWindowLevel();
    }
    const WindowLevelPreset& saved = m_windowLevelAtButtonDown;
    // The distance is the total since the anchor, applied to the saved window rather than the
    // current one, so rounding does not build up from move to move.
    const double dx = point.x - m_actionAnchor.x;
    const double dy = point.y - m_actionAnchor.y;
    const SIZE screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    const bool shift = (m_keyStateAtButtonDown & kKeyStateShift) != 0;
    double width = saved.width;
    double centre = saved.centre;
    if (saved.shape == WindowLevelPreset::kShapeData) {
        views::ApplyLutDrag(width, centre, dx, dy, shift, screen);
    } else {
        // A window is kept in displayed values already; only the stored value range is
        // converted to them, and the result is taken through the stored values and back.
        double displayWidth = width;
        double displayCentre = centre;
        double lowest = ToDisplayCentre(GetMinPixelValue());
        double highest = ToDisplayCentre(GetMaxPixelValue());
        // The conversion to displayed values can reverse the order of the two ends, and the range
        // below must come out positive.
        if (highest < lowest)
            std::swap(lowest, highest);
        // Both ends count, so displayed values from 0 to 4095 give a range of 4096. With Shift
        // held, 0 is passed instead.
        const double range = shift ? 0.0 : highest - lowest + 1;
        const bool boundsMode = m_valueMode == "Min,Max" || m_valueMode == "%";
        views::ApplyWindowLevelDrag(displayWidth, displayCentre, lowest, highest, dx, dy, range, boundsMode,
                                    GetWindowLevelSign(), screen);
        width = ToDisplayWidth(FromDisplayWidth(displayWidth));
        centre = ToDisplayCentre(FromDisplayCentre(displayCentre));
    }
    const bool moved = dx != 0 || dy != 0;
    // Dragging back to the anchor still returns true while the current window differs from the
    // computed one, so the starting window is restored. False means there is nothing to apply.
    if (width == m_windowLevel.width && centre == m_windowLevel.centre && !moved) {
        result = saved;
        return false;
    }
    result = saved;
    result.width = width;
    result.centre = centre;
    // The dragged values no longer match the preset they started from, so its name and range are
    // dropped and the result is marked as the user's own.
    result.name.clear();
    result.kind = SelectsFirstPresetSlot() ? WindowLevelPreset::kKindUserSubtracted : WindowLevelPreset::kKindUser;
    result.ClearRange();
    return true;
}

// The mouse messages of every view: the steps all presses and releases share, and the message
// handlers that choose the handler a press or release runs.
#include "views/base/CBaseView.h"

#include "app/core/CQuenryApp.h"
#include "app/notify/MouseButtonActions.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "settings/CachedGetters.h"
#include "settings/GeneralSwitchSettings.h"
#include "views/drawers/CDrawer.h"
#include "views/base/ViewMouseHooks.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/QuantitativeAnalysis.h"
#include "views/neighbours/Sections.h"
#include "workspace/segments/CSegment.h"

namespace {

// The five button bits of the mouse messages' flags.
constexpr UINT kAllButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;
// While a pane is dragged: over a view whose segment can take the drop, and over any other place.
constexpr WORD kDropCursorResource = 834;
constexpr WORD kNoDropCursorResource = 776;

bool IsInFrameOfKind(CBaseView& view, int kind)
{
    CGenericFrameWnd* frame = view.GetFrame();
    return frame != nullptr && frame->GetFrameKind() == kind;
}

// The MK_ bit of an extra button message's wParam.
UINT ExtraButtonOf(WPARAM wParam)
{
    return HIWORD(wParam) == XBUTTON2 ? static_cast<UINT>(MK_XBUTTON2) : static_cast<UINT>(MK_XBUTTON1);
}

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The frame of the calling GUI thread, as the wheel asks it for its modal state.
CGenericFrameWnd* CallingThreadFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

}

bool CBaseView::FirstClickOnlySelects()
{
    // The value-ratio tool collects its regions across views with one click each.
    if (views::GetMeasurementServices().IsValueRatioActive())
        return false;
    const CQuenryApp* application = CQuenryApp::Get();
    return application != nullptr ? application->GetFirstClickFlag() : Settings::GetFirstClickFlag();
}

// --- The common steps ----------------------------------------------------------------------------

views::CMouseDrawer* CBaseView::ContainerTakingMouse()
{
    if (m_informationContainerMouse == nullptr || views::GetMeasurementServices().IsEditingMeasurementIn(*this))
        return nullptr;
    return m_informationContainerMouse;
}

views::CMouseDrawer* CBaseView::ContainerTakingMouseAt(UINT flags, POINT point)
{
    if (IsPointInShutter(point) || (GetActionCode(flags, point) & 1) != 0)
        return nullptr;
    return ContainerTakingMouse();
}

UINT CBaseView::RedrawFor(UINT bits)
{
    if ((bits & views::MOUSE_REDRAW) != 0)
        Invalidate();
    return bits;
}

void CBaseView::OnMouseButtonDown(UINT flags, POINT point, UINT button, const ButtonHandler* handler, PressKind kind)
{
    // A touch screen reports one finger as the left button; anything else is no touch.
    if (IsInFrameOfKind(*this, frames::kTouchModeFrameKind) && (flags & kAllButtons & ~MK_LBUTTON) != 0)
        return;
    if ((flags & kAllButtons) != button)
        return;
    if ((m_heldButtons & button) != 0)
        m_heldButtons = button;
    if (!IsSelectedInPane()) {
        Select();
        if (FirstClickOnlySelects())
            return;
    }
    m_heldButtons |= button;
    SetCapture();

    views::CMouseDrawer* container = button == MK_LBUTTON && !m_preservedPaint ? ContainerTakingMouse() : nullptr;
    if (container != nullptr && !IsPointInShutter(point)) {
        const UINT bits = RedrawFor(kind == PressKind::Double ? container->OnLButtonDblClk(flags, point)
                                                              : container->OnLButtonDown(flags, point));
        if ((bits & views::MOUSE_HANDLED) != 0)
            return;
    }
    if (RefusesPress(handler)) {
        RefreshCursorOfViewUnderMouse();
        return;
    }
    if (handler != nullptr)
        (this->*handler->run)(flags, point);
}

bool CBaseView::OnMouseButtonUp(UINT flags, POINT point, UINT button, const ButtonHandler* handler)
{
    if (button != 0 && (m_heldButtons & button) == 0)
        return true;
    m_heldButtons &= ~button;
    RefreshCursorOfViewUnderMouse();

    // Both the drawers and the handler may close the view before they return (the base-series
    // switch runs the frame's command at once, a context command can close it): a view whose
    // window went with it may be gone as an object too, and nothing of it is touched after.
    const HWND window = m_hWnd;
    UINT bits = 0;
    if (views::CMouseDrawer* container = button == MK_LBUTTON ? ContainerTakingMouseAt(flags, point) : nullptr) {
        // The key state of a release no longer holds the button that went up: the drawers are
        // told which one it was.
        bits = container->OnLButtonUp(flags | button, point);
        if (!::IsWindow(window))
            return false;
        RedrawFor(bits);
    }
    if ((bits & views::MOUSE_HANDLED) == 0) {
        if (handler != nullptr)
            (this->*handler->run)(flags, point);
        if (!::IsWindow(window))
            return false;
        // The tool may have moved what lies under the point: the hover state is asked again.
        if (views::CMouseDrawer* container = !IsPointInShutter(point) ? ContainerTakingMouse() : nullptr)
            RedrawFor(container->OnMouseMove(0, point));
    }
    if (m_hWnd != nullptr && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    return true;
}

// --- The left button -------------------------------------------------------------------------------

void CBaseView::OnLButtonDown(UINT flags, POINT point)
{
    SetFocus();
    Default();
    if (GetActionCode(flags, point) == 0 && !views::GetMeasurementServices().HasActiveMeasurementIn(*this)) {
        m_actionAnchor = point;
        if (CanStartViewDrag(flags, point)) {
            SetCapture();
            RefreshCursorOfViewUnderMouse();
        } else if (!views::GetSectionServices().HitsSectionLine(*this, point) &&
                   (IsSelectedInPane() || !FirstClickOnlySelects()) &&
                   !views::GetMeasurementServices().HitsRoiSegmentationHandle(*this, point) &&
                   !(m_informationContainerMouse != nullptr && m_informationContainerMouse->IsHot()) &&
                   HitTestClientPoint(point) == S_OK) {
            // The button's tool starts once the mouse leaves the dead zone.
            RecomputeAction(frames::VM_BUTTON, point);
        }
    }
    OnMouseButtonDown(flags | MK_LBUTTON, point, MK_LBUTTON, DispatchButtonActionHandler());
}

void CBaseView::OnLButtonUp(UINT flags, POINT point)
{
    if (m_viewDragMode != 0) {
        DropViewDrag(flags, point);
        OnLeaveDrag();
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        return;
    }
    if (m_pressAndMove && (m_heldButtons & MK_LBUTTON) != 0) {
        const MouseButtonAction* tool = GetToolOfButton(MK_LBUTTON);
        if (OnMouseButtonUp(flags, point, MK_LBUTTON, tool != nullptr ? GetMouseToolUpHandler(*tool) : nullptr))
            m_pressAndMove = false;
        return;
    }
    OnMouseButtonUp(flags, point, MK_LBUTTON, DispatchButtonUpActionHandler());
}

void CBaseView::OnLButtonDblClk(UINT flags, POINT point)
{
    SetFocus();
    if (IsSelectedInPane() && views::GetMeasurementServices().HandleMeasurementDoubleClick(*this, flags, point)) {
        Default();
        return;
    }
    if (IsInFrameOfKind(*this, frames::kMainFrameKind)) {
        const int choice = Settings::GetLeftDoubleButton();
        if (choice == 1)
            return;
        if (choice == 2) {
            ::SendMessageW(GetFrame()->GetSafeHwnd(), WM_COMMAND, ID_REDUCE_ENLARGE_VIEW, 0);
            return;
        }
    }
    Default();
    OnMouseButtonDown(flags, point, MK_LBUTTON, DispatchButtonActionHandler(), PressKind::Double);
}

// --- The right button ------------------------------------------------------------------------------

void CBaseView::OnRButtonDown(UINT flags, POINT point)
{
    SetFocus();
    if ((GetActionCode(flags, point) & 1) == 0 && !views::GetSectionServices().HitsSectionLine(*this, point) &&
        !views::GetMeasurementServices().HasActiveMeasurementIn(*this) &&
        (IsSelectedInPane() || !FirstClickOnlySelects())) {
        m_actionAnchor = point;
        if (HitTestClientPoint(point) == S_OK)
            RecomputeAction(frames::VM_BUTTON, point);
    }
    Default();
    OnMouseButtonDown(flags | MK_RBUTTON, point, MK_RBUTTON, nullptr);
}

void CBaseView::OnRButtonUp(UINT flags, POINT point)
{
    Default();
    if (GetActionCode(flags, point) == frames::VM_BUTTON) {
        // The press did not move: back to the mode it interrupted.
        CGenericFrameWnd* frame = GetFrame();
        SetCurrentAction(frame != nullptr ? frame->GetLastViewMode() : 0, true);
    }
    const int code = GetActionCode(flags, point);
    if ((code & 1) != 0 && code != frames::VM_ACTIVE_ROI_POLYGON && code != frames::VM_ACTIVE_ROI_SNAKE) {
        views::GetQuantitativeAnalysisServices().EndRoiEdit();
        if (!EndMeasurementInView()) {
            const MouseButtonAction* tool = GetToolOfButton(MK_RBUTTON);
            if (OnMouseButtonUp(flags, point, MK_RBUTTON, tool != nullptr ? GetMouseToolUpHandler(*tool) : nullptr))
                m_pressAndMove = false;
            return;
        }
        if (!Settings::GetSingleShotMeasurements() && !views::GetMeasurementServices().IsEditingMeasurementIn(*this)) {
            if (code == frames::VM_ACTIVE_MEASURE)
                SetCurrentAction(frames::VM_MEASURE, false);
        } else if (code == frames::VM_MEASURE || code == frames::VM_ACTIVE_MEASURE) {
            SetCurrentAction(0, false);
        }
        Invalidate();
    }
    OnMouseButtonUp(flags, point, MK_RBUTTON, ContextCommandHandler());
}

void CBaseView::OnRButtonDblClk(UINT flags, POINT point)
{
    SetFocus();
    Default();
    OnMouseButtonDown(flags, point, MK_RBUTTON, ContextCommandHandler());
}

// --- The middle and the extra buttons --------------------------------------------------------------

void CBaseView::OnOtherButtonDown(UINT flags, POINT point, UINT button, bool addButton, bool pressAndMove)
{
    SetFocus();
    Default();
    const MouseButtonAction* tool = GetToolOfButton(button);
    if (tool == nullptr || !IsActionAvailable(static_cast<int>(tool->actionCode)))
        return;
    if (pressAndMove)
        m_pressAndMove = true;
    OnMouseButtonDown(addButton ? flags | button : flags, point, button, GetMouseToolDownHandler(*tool));
}

void CBaseView::OnOtherButtonUp(UINT flags, POINT point, UINT button)
{
    Default();
    const MouseButtonAction* tool = GetToolOfButton(button);
    if (tool == nullptr || (GetActionCode(flags, point) & 1) == 0)
        return;
    if (OnMouseButtonUp(flags, point, button, GetMouseToolUpHandler(*tool)))
        m_pressAndMove = false;
}

void CBaseView::OnMButtonDown(UINT flags, POINT point)
{
    OnOtherButtonDown(flags, point, MK_MBUTTON, true, true);
}

void CBaseView::OnMButtonUp(UINT flags, POINT point)
{
    OnOtherButtonUp(flags, point, MK_MBUTTON);
}

void CBaseView::OnMButtonDblClk(UINT flags, POINT point)
{
    OnOtherButtonDown(flags, point, MK_MBUTTON, false, false);
}

LRESULT CBaseView::OnXButtonDown(WPARAM wParam, LPARAM lParam)
{
    OnOtherButtonDown(LOWORD(wParam), PointOf(lParam), ExtraButtonOf(wParam), true, true);
    return TRUE;
}

LRESULT CBaseView::OnXButtonUp(WPARAM wParam, LPARAM lParam)
{
    OnOtherButtonUp(LOWORD(wParam), PointOf(lParam), ExtraButtonOf(wParam));
    return TRUE;
}

LRESULT CBaseView::OnXButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    OnOtherButtonDown(LOWORD(wParam), PointOf(lParam), ExtraButtonOf(wParam), false, false);
    return TRUE;
}

// --- Moves, cursor, capture, context menu and wheel ------------------------------------------------

void CBaseView::RouteMouseMove(UINT message, UINT flags, POINT point)
{
    if (message == WM_MOUSEMOVE) {
        if (views::CMouseDrawer* container = ContainerTakingMouseAt(flags, point);
            container != nullptr && RedrawFor(container->OnMouseMove(flags, point)) != 0) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            return;
        }
    }
    DispatchMouseMove(message, point);
}

void CBaseView::OnMouseMove(UINT, POINT point)
{
    if (IsSelectedInPane() || !FirstClickOnlySelects())
        SetCurrentView();
    if (m_viewDragMode != 0 && ::GetCapture() == m_hWnd) {
        POINT screen = point;
        ClientToScreen(&screen);
        CBaseView* target = FindViewAtPoint(screen);
        CSegment* segment = target != nullptr ? target->GetSegment() : nullptr;
        const WORD cursor =
            segment != nullptr && !segment->IsLinkedPair() ? kDropCursorResource : kNoDropCursorResource;
        ::SetCursor(::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(cursor)));
    }
    Default();
}

BOOL CBaseView::OnSetCursor(HWND, UINT, UINT)
{
    if (!IsSelectedInPane() && FirstClickOnlySelects())
        return static_cast<BOOL>(Default());
    // Over a clickable element of the corner texts the arrow shows, whatever the tool.
    if (views::CMouseDrawer* container = ContainerTakingMouse(); container != nullptr && container->IsHot()) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    // Without a cursor of its action the view keeps the class cursor, as the default gives it.
    const int code = GetActionCode(0, m_lastMousePoint);
    const bool pressed = m_actionInProgress && (code & 1) == 0;
    if (!pressed && GetCursorForAction(code) == nullptr)
        return static_cast<BOOL>(Default());
    UpdateCursor(false);
    return TRUE;
}

void CBaseView::OnCaptureChanged(HWND window)
{
    m_captureChanged = false;
    if (window != m_hWnd)
        m_sliderTracking = false;
    // The mouse went elsewhere with a button still down: its release will not come here, so the
    // drag that the press began ends now instead of running on without a button.
    if (window != m_hWnd && m_heldButtons != 0) {
        m_heldButtons = 0;
        if ((GetActionCode(0, m_lastMousePoint) & 1) != 0)
            DispatchButtonUpAction(WM_LBUTTONUP, 0, m_lastMousePoint);
    }
    // The polygon and live-wire tools take one point a click: once the click's button is up the
    // tool is back in its own code, so that the moves between clicks and the next click are the
    // tool's again.
    if (const int code = GetActionCode(0, m_lastMousePoint);
        m_heldButtons == 0 && (code == frames::VM_ACTIVE_ROI_POLYGON || code == frames::VM_ACTIVE_ROI_SNAKE)) {
        CGenericFrameWnd* frame = GetFrame();
        SetCurrentAction(frame != nullptr ? frame->GetLastViewMode() : code - 1, true);
    }
    if ((GetActionCode(0, m_lastMousePoint) & 1) != 0)
        RefreshCursor();
    if (window == nullptr)
        OnLeaveDrag();
    Default();
}

void CBaseView::OnContextMenu(HWND, POINT point)
{
    // The mouse's context menu came with the right button's release already.
    if (point.x != -1 || point.y != -1)
        return;
    POINT cursor{0, 0};
    if (!::GetCursorPos(&cursor))
        return;
    ScreenToClient(&cursor);
    if (HitTestClientPoint(cursor) == S_OK)
        OnMouseButtonUp(0, cursor, 0, ContextCommandHandler());
}

BOOL CBaseView::OnMouseWheel(UINT flags, short delta, POINT)
{
    if (CGenericFrameWnd* calling = CallingThreadFrame(); calling != nullptr && calling->InModalState())
        return TRUE;
    CGenericFrameWnd* frame = GetFrame();
    if (frame == nullptr || frame->GetFrameKind() == frames::kMammographyFrameKind ||
        GetActionCode(flags, m_lastMousePoint) != frames::VM_ACTIVE_MAGNIFY)
        return TRUE;
    CMagnifierCursor* magnifier = frame->GetMagnifierCursor();
    if (magnifier == nullptr)
        return TRUE;
    const int notches = delta / WHEEL_DELTA;
    if ((flags & MK_SHIFT) != 0)
        magnifier->ChangeSize(notches);
    if ((flags & MK_CONTROL) != 0)
        magnifier->ChangeZoom(notches);
    return TRUE;
}

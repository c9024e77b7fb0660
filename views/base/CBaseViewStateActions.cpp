// The current mouse action of a view: the action code the frame keeps for all its views, the
// drag in progress that the view keeps, the tools an action change switches, and the cursor.
#include "views/base/CBaseView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Structures.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

namespace {

// The cursor a view shows while a press of an action is held but its drag has not begun.
constexpr WORD kPressedCursorResource = 976;
constexpr bool IsDrag(int code)
{
    return (code & 1) != 0;
}

constexpr bool IsRoiSegmentation(int code)
{
    return code == frames::VM_ROI_BRUSH || code == frames::VM_ACTIVE_ROI_BRUSH;
}

// The view that is the window or one of its parents; null when none is.
CBaseView* ViewOfWindowChain(HWND window)
{
    for (; window != nullptr; window = ::GetParent(window))
        if (auto* view = dynamic_cast<CBaseView*>(CWnd::FromHandlePermanent(window)))
            return view;
    return nullptr;
}

}

void CBaseView::SetCurrentAction(int code, bool resetFrameCode)
{
    const int current = GetActionCode(0, m_lastMousePoint);
    if (IsDrag(current) && !IsDrag(code))
        m_actionInProgress = false;

    if (CToolsHandler* handler = GetToolsHandler()) {
        if (!IsRoiSegmentation(current) && code == frames::VM_ROI_BRUSH) {
            if (CMouseTool* tool = views::GetStructureServices().GetRoiBrushTool(*handler))
                views::GetMeasurementServices().ActivateTool(*handler, tool);
        } else if (IsRoiSegmentation(current) && !IsRoiSegmentation(code)) {
            if (CMouseTool* tool = views::GetStructureServices().GetRoiBrushTool(*handler))
                views::GetMeasurementServices().DeactivateTool(*handler, tool);
        }
        if (IsDrag(current) && current != code)
            views::GetMeasurementServices().CancelActiveTools(*handler);
    }

    if (current == frames::VM_ACTIVE_PROBE) {
        POINT cursor{0, 0};
        ::GetCursorPos(&cursor);
        if (::IsWindow(m_hWnd))
            ::ScreenToClient(m_hWnd, &cursor);
        views::GetMeasurementServices().ReleaseProbeTool(*this, cursor);
    } else if (current == frames::VM_ACTIVE_MAGNIFY) {
        if (CGenericFrameWnd* frame = GetFrame())
            frame->UpdateMagnifier(nullptr, false);
    }

    if (code == frames::VM_STACK || code == frames::VM_ACTIVE_STACK) {
        // Browsing follows the one axis the working area can scroll along; with both or none it
        // decides on the first movement.
        const CWorkingAreaWnd* area = m_pane != nullptr ? m_pane->GetWorkingAreaWnd() : nullptr;
        const bool vertical = area != nullptr && area->HasImageOrFrameRange();
        const bool horizontal = area != nullptr && area->HasDimensionRowRange();
        m_browseDirection = horizontal && !vertical ? 2 : vertical && !horizontal ? 1 : 0;
    }

    if (CGenericFrameWnd* frame = GetFrame()) {
        if (resetFrameCode)
            frame->SetLastViewMode(0);
        frame->SetFrameViewMode(code);
    }
    RefreshCursorOfViewUnderMouse();
}

void CBaseView::RecomputeAction(int code, POINT point)
{
    // A press-and-move at the point keeps the pending code that its tool will take over.
    const int atPoint = GetActionCode(0, point);
    if (atPoint != frames::VM_BUTTON && atPoint != frames::VM_ACTIVE_BUTTON)
        SetFrameActionCode(atPoint);
    SetCurrentAction(code, false);
    RefreshCursorOfViewUnderMouse();
}

void CBaseView::RefreshCursor()
{
    int code = GetCursorActionCode();
    if (code == frames::VM_QUANTITATIV_MANIPULATE &&
        GetActionCode(0, m_lastMousePoint) != frames::VM_ACTIVE_QUANTITATIV_MANIPULATE)
        code = 0;
    if (code == frames::VM_BUTTON)
        code = 0;
    SetCurrentAction(code, false);
    RefreshCursorOfViewUnderMouse();
}

BOOL CBaseView::RefreshCursorOfViewUnderMouse()
{
    CBaseView* view = ViewOfWindowChain(::GetCapture());
    if (view == nullptr) {
        POINT cursor{0, 0};
        if (::GetCursorPos(&cursor))
            view = ViewOfWindowChain(::WindowFromPoint(cursor));
    }
    if (view == nullptr || !::IsWindow(view->m_hWnd))
        return FALSE;
    return static_cast<BOOL>(::SendMessageW(view->m_hWnd, WM_SETCURSOR, 0, kMouseMoveCursorQuery));
}

void CBaseView::UpdateCursor(bool force)
{
    const int code = GetActionCode(0, m_lastMousePoint);
    const HCURSOR cursor = m_actionInProgress && !IsDrag(code)
                               ? ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPressedCursorResource))
                               : GetCursorForAction(code);
    SetViewCursor(cursor, force);
}

HRESULT CBaseView::SetViewCursor(HCURSOR cursor, bool force)
{
    if (cursor == nullptr)
        return E_FAIL;
    if (force || (IsDrag(GetActionCode(0, m_lastMousePoint)) && m_hWnd != nullptr && ::GetCapture() == m_hWnd)) {
        ::SetCursor(cursor);
        return S_OK;
    }
    POINT position{0, 0};
    if (m_hWnd == nullptr || !::GetCursorPos(&position))
        return E_FAIL;
    const HWND under = ::WindowFromPoint(position);
    // While the view's pane is dragged the cursor may rest on a window inside the view.
    const bool overView = under == m_hWnd || (m_viewDragMode == 2 && under != nullptr && ::GetParent(under) == m_hWnd);
    if (!overView)
        return E_FAIL;
    ::SetCursor(cursor);
    return S_OK;
}

bool CBaseView::IsToolAction(int code)
{
    switch (code) {
    case 0:
    case 66:
    case 68:
    case 70:
    case 72:
    case 74:
    case 76:
    case frames::VM_BUTTON:
    case frames::VM_ACTIVE_BUTTON:
        return true;
    default:
        return (code >= 50 && code <= 64) || (code >= frames::VM_MAGNIFY && code <= frames::VM_ACTIVE_STACK);
    }
}

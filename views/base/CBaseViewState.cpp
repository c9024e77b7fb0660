// Which view of a GUI thread is current and active, the view's pane and frame, and the small
// accessors the derived views use.
#include "views/base/CBaseView.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/neighbours/Measurements.h"
#include "views/neighbours/Structures.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CScopeManager.h"
#include "workspace/segments/ISegmentView.h"

namespace {

// The view whose window receives the mouse messages this thread's hook routes, and whether the
// hook drops mouse moves that a later mouse message makes stale. Each GUI thread has its own.
thread_local CBaseView* t_currentView = nullptr;
thread_local bool t_coalesceMouseMoves = false;

}

CBaseView* CBaseView::GetCurrentView()
{
    return t_currentView;
}

void CBaseView::SetCurrentView()
{
    if (t_currentView == this)
        return;
    if (t_currentView != nullptr)
        t_currentView->LeaveCurrentView();
    t_currentView = this;
}

void CBaseView::LeaveCurrentView()
{
    // Only the current view can leave; another view closing keeps the thread's current view.
    if (t_currentView != this)
        return;
    t_currentView = nullptr;
    if (!::IsWindow(m_hWnd))
        return;
    if (views::CMouseDrawer* container = ContainerTakingMouse())
        RedrawFor(container->OnMouseLeave());
    OnMouseLeave();
}

void CBaseView::SetMouseMoveCoalescing(bool on)
{
    t_coalesceMouseMoves = on;
}

bool CBaseView::IsMouseMoveCoalescing()
{
    return t_coalesceMouseMoves;
}

void CBaseView::Select()
{
    // A view the pane does not hold in a cell leaves the pane's selection as it is.
    if (m_pane != nullptr)
        if (const std::int32_t cell = m_pane->FindView(this); cell >= 0)
            m_pane->SelectView(cell);
    SetCurrentView();
    RefreshCursorOfViewUnderMouse();
}

void CBaseView::OnActivate()
{
    if (::IsWindow(m_hWnd)) {
        if (CToolsHandler* handler = GetToolsHandler())
            views::GetMeasurementServices().SetViewForAllTools(*handler, *this);
        if (CGenericFrameWnd* frame = GetFrame())
            frame->OnViewActivated(this);
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    }
}

void CBaseView::SetPane(ISegmentPane* segmentPane)
{
    auto* pane = dynamic_cast<CMultipleViewPane*>(segmentPane);
    if (pane == m_pane)
        return;
    m_pane = pane;
    m_frame = nullptr;
    for (CWnd* owner = pane != nullptr ? pane->GetOwner() : nullptr; owner != nullptr; owner = owner->GetOwner()) {
        if (auto* frame = dynamic_cast<CGenericFrameWnd*>(owner)) {
            m_frame = frame;
            break;
        }
    }
}

void CBaseView::SetFrameActionCode(int code)
{
    if (CGenericFrameWnd* frame = GetFrame())
        frame->SetLastViewMode(code);
}

void CBaseView::SetViewMode(int mode, bool reset)
{
    if (CGenericFrameWnd* frame = GetFrame()) {
        if (reset)
            frame->SetLastViewMode(0);
        frame->SetFrameViewMode(mode);
    }
    RefreshCursor();
}

CMouseTool* CBaseView::GetRoiSegmentationTool()
{
    CToolsHandler* handler = GetToolsHandler();
    return handler != nullptr ? views::GetMeasurementServices().GetRoiSegmentationTool(*handler) : nullptr;
}

CMouseTool* CBaseView::GetBrushTool()
{
    CToolsHandler* handler = GetToolsHandler();
    return handler != nullptr ? views::GetStructureServices().GetRoiBrushTool(*handler) : nullptr;
}

void CBaseView::SetRendererKind(int kind)
{
    m_requestedRendererKind = kind;
}

bool CBaseView::IsScopeActive()
{
    // The manager's first per-operation flag is the one for zoom and pan.
    const CScopeManager* scope = GetScopeManager();
    return scope != nullptr && scope->IsZoomPanEnabled();
}

bool CBaseView::HasScope()
{
    const CScopeManager* scope = GetScopeManager();
    return scope != nullptr && scope->HasScopeTypeSetter();
}

bool CBaseView::IsValueRatioActive()
{
    return views::GetMeasurementServices().IsValueRatioActive();
}

POINT CBaseView::NormalizedToWindow(double x, double y)
{
    CRect window(0, 0, 0, 0);
    if (::IsWindow(m_hWnd))
        GetWindowRect(&window);
    return POINT{static_cast<LONG>(window.Width() * x + 0.5), static_cast<LONG>(window.Height() * y + 0.5)};
}

odm::VirtualSlice CBaseView::GetVirtualSlice()
{
    const std::lock_guard lock(m_viewLock);
    return m_shownSlice;
}

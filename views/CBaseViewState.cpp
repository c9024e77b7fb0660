// Owner: state. Neutral bodies of the view's state operations until they are built.
#include "views/CBaseView.h"

namespace {

// Every thread has a pointer of its own, so a view made current on one thread is not current on
// another. It does not own the view.
thread_local CBaseView* t_currentView = nullptr;
thread_local bool t_coalesceMouseMoves = false;

}

CBaseView* CBaseView::GetCurrentView()
{
    return t_currentView;
}

void CBaseView::SetCurrentView()
{
    t_currentView = this;
}

// Clears the pointer only if it still names this view. When A is set, then B, and A leaves
// afterwards, B stays current. The call belongs on the thread that called SetCurrentView.
void CBaseView::LeaveCurrentView()
{
    if (t_currentView == this)
        t_currentView = nullptr;
}

void CBaseView::SetMouseMoveCoalescing(bool on)
{
    t_coalesceMouseMoves = on;
}

bool CBaseView::IsMouseMoveCoalescing()
{
    return t_coalesceMouseMoves;
}

void CBaseView::Select() {}

void CBaseView::SetPane(CMultipleViewPane* pane)
{
    m_pane = pane;
}

void CBaseView::RefreshCursor() {}

BOOL CBaseView::RefreshCursorOfViewUnderMouse()
{
    return FALSE;
}

void CBaseView::SetFrameActionCode(int) {}

CBaseView::SeriesRef CBaseView::GetCutLineSource(std::size_t index)
{
    // An index past the end gives an empty reference instead of an invalid access.
    return index < m_cutLineSources.size() ? m_cutLineSources[index] : SeriesRef{};
}

// Later entries move down by one: after removing 0 from three sources, the former 1 is at 0.
// Removing several by index therefore goes from the highest down.
void CBaseView::RemoveCutLineSourceAt(std::size_t index)
{
    if (index < m_cutLineSources.size())
        m_cutLineSources.erase(m_cutLineSources.begin() + static_cast<std::ptrdiff_t>(index));
}

void CBaseView::SetAutoCutLines(bool on)
{
    m_autoCutLines = on;
}

void CBaseView::SetDrawingEnabled(bool on)
{
    m_drawingEnabled = on;
}

void CBaseView::SetCursorDrawn(bool drawn)
{
    m_cursorDrawn = drawn;
}

void CBaseView::ShowRulers(bool) {}

void CBaseView::ShowTexts(bool) {}

void CBaseView::ShowMeasurements(bool on)
{
    m_measurementsVisible = on;
}

void CBaseView::ShowSectionLines(bool, bool) {}

BOOL CBaseView::RedrawWindow(const RECT* rect, HRGN region, UINT flags)
{
    return CWnd::RedrawWindow(rect, region, flags);
}

// Ignores its argument and marks the whole client area; nothing is drawn before the next paint.
void CBaseView::RequestRedraw(int)
{
    Invalidate();
}

// Records the wish only; the present renderer and m_rendererKind stay as they are.
void CBaseView::SetRendererKind(int kind)
{
    m_requestedRendererKind = kind;
}

bool CBaseView::IsScopeActive()
{
    return false;
}

bool CBaseView::IsValueRatioActive()
{
    return false;
}

POINT CBaseView::NormalizedToWindow(double, double)
{
    return POINT{0, 0};
}

odm::VirtualSlice CBaseView::GetVirtualSlice()
{
    // The returned copy is made before the lock is released, so no other holder of m_viewLock can
    // change the slice halfway through.
    const std::lock_guard lock(m_viewLock);
    return m_shownSlice;
}

void* CBaseView::GetRoiSegmentationTool()
{
    return nullptr;
}

void CBaseView::OnActivate() {}

void CBaseView::SetCurrentAction(int, bool) {}

void CBaseView::RecomputeAction(int, POINT) {}

void CBaseView::UpdateCursor(bool) {}

HRESULT CBaseView::SetViewCursor(HCURSOR, bool)
{
    return E_FAIL;
}

bool CBaseView::IsToolAction(int)
{
    return false;
}

void CBaseView::SetZoomMode(int mode)
{
    m_zoomMode = mode;
}

void CBaseView::SetOrientationBits(std::uint32_t, bool) {}

void CBaseView::RefreshDrawerSettings() {}

void CBaseView::OnSegmentChanged() {}

#include "platform/mfc/CFrameImpl.h"

#include "platform/mfc/CFrameWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>

const CRuntimeClass CFrameImpl::kRuntimeClass = CreatableRuntimeClassFor<CFrameImpl, CObject>("CFrameImpl");

void CFrameImpl::OnChangeVisualManager()
{
    if (m_pFrame != nullptr && m_pFrame->m_hWnd != nullptr)
        SetWindowPos(m_pFrame->m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CFrameImpl::OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
{
    return DefWindowProcW(m_pFrame->m_hWnd, WM_NCCALCSIZE, static_cast<WPARAM>(calcValidRects),
                          reinterpret_cast<LPARAM>(params));
}

void CFrameImpl::UpdateCaption() {}

UINT CFrameImpl::OnNcHitTest(CPoint point)
{
    return static_cast<UINT>(
        DefWindowProcW(m_pFrame->m_hWnd, WM_NCHITTEST, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)))));
}

BOOL CFrameImpl::OnLButtonUp(CPoint)
{
    return FALSE;
}

BOOL CFrameImpl::OnMouseMove(CPoint)
{
    return FALSE;
}

void CFrameImpl::UpdateShadows(BOOL) {}

void CFrameImpl::StopCaptionButtonsTracking() {}

void CFrameImpl::OnWindowPosChanging(WINDOWPOS*) {}

CSize CFrameImpl::GetFrameSize() const
{
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
}

int CFrameImpl::GetCaptionHeight() const
{
    return GetSystemMetrics(SM_CYCAPTION);
}

CRect CFrameImpl::GetWindowRectFromSize(CSize size) const
{
    return {0, 0, size.cx, size.cy};
}

CSize CFrameImpl::GetCaptionButtonSize() const
{
    // No visual manager draws caption buttons yet: the system's button, no taller than the
    // caption leaves room for.
    const int height = std::min(GetSystemMetrics(SM_CYSIZE), GetCaptionHeight() - 2);
    return {GetSystemMetrics(SM_CXSIZE), height};
}

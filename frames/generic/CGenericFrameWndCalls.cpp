#include "frames/generic/CGenericFrameWnd.h"

struct CGenericFrameWnd::PendingFrameCalls {};

void CGenericFrameWnd::FreePendingCalls()
{
    m_pendingCalls.reset();
}

void CGenericFrameWnd::RunInFrameThread(const std::function<void()>& work)
{
    (void)RunInFrameThread(work, false);
}

bool CGenericFrameWnd::RunInFrameThread(const std::function<void()>& work, bool asynchronous)
{
    (void)asynchronous;
    work();
    return true;
}

LRESULT CGenericFrameWnd::OnRunInFrameThread(WPARAM, LPARAM)
{
    return 0;
}

std::vector<HWND> CGenericFrameWnd::ListTopLevelFrames()
{
    return {};
}

bool CGenericFrameWnd::RunOnFramesInTurn(const std::vector<CGenericFrameWnd*>&, const FrameTest&,
                                         const std::vector<CGenericFrameWnd*>&, const FrameAction&)
{
    return false;
}

void CGenericFrameWnd::BeginModalState()
{
    CMDIFrameWndEx::BeginModalState();
}

void CGenericFrameWnd::EndModalState()
{
    CMDIFrameWndEx::EndModalState();
}

void CGenericFrameWnd::SetModalAcrossFrames(CWnd*, bool) {}

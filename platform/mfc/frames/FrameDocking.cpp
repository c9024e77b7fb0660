#include "platform/mfc/frames/FrameDocking.h"

#include "platform/mfc/docking/CBasePane.h"

std::unique_ptr<CDockingManager> FrameDocking::ManagerFor(CFrameWnd* frame)
{
    return CDockingManager::CreateFor(frame);
}

void FrameDocking::ShowPane(CBasePane* pane, BOOL show, BOOL delay, BOOL activate)
{
    if (pane != nullptr)
        pane->ShowPane(show, delay, activate);
}

void FrameDocking::WindowPosChanged(CDockingManager& manager, const WINDOWPOS& position)
{
    if ((position.flags & SWP_SHOWWINDOW) != 0)
        manager.ShowDelayedPanes();
}

// Moving the area to another frame by dragging its caption, and the caption's context menu.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "workspace/CWorkingAreaWnd.h"

void CEmbeddedWorkingAreaWnd::StartDrag(CPoint)
{
    m_dragStart = CPoint{kNoDragStart, kNoDragStart};
}

bool CEmbeddedWorkingAreaWnd::TrackDrag(CPoint)
{
    return false;
}

void CEmbeddedWorkingAreaWnd::EndDrag(CPoint) {}

CWorkingAreaWnd* CEmbeddedWorkingAreaWnd::FindDropTarget(CPoint) const
{
    return nullptr;
}

void CEmbeddedWorkingAreaWnd::OnNcRButtonUp(UINT, CPoint) {}

CEmbeddedWorkingAreaWnd* CEmbeddedWorkingAreaWnd::GetContextMenuOwner()
{
    return nullptr;
}

CEmbeddedWorkingAreaWnd* CEmbeddedWorkingAreaWnd::GetEmbeddedWorkingAreaOfView(CBaseView*)
{
    return nullptr;
}

CEmbeddedWorkingAreaGenericOwner* CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(const CWorkingAreaWnd*)
{
    return nullptr;
}

/*
 * Reads and sets the mouse mode through the frame that owns the first pane, and answers small
 * questions about the area's state. Getter and setter both go through GetHostFrame; when it yields
 * no frame, the getter reports 0, while the setter falls back to the selected view of the pane
 * with the selection. EndLayoutEditMode is built on that pair. The remaining queries only read the
 * pane map and the scroll ranges.
 */
#include "frames/generic/CGenericFrameWnd.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"

CGenericFrameWnd* CWorkingAreaWnd::GetHostFrame() const
{
    // The class library keeps no chain of frames to follow past the owner frame.
    if (m_panes.empty() || !m_panes.begin()->second)
        return nullptr;
    return dynamic_cast<CGenericFrameWnd*>(m_panes.begin()->second->GetOwnerFrame());
}

std::int32_t CWorkingAreaWnd::GetFrameMouseMode() const
{
    if (m_panes.empty())
        return 0;
    const CGenericFrameWnd* frame = GetHostFrame();
    return frame != nullptr ? frame->GetViewMode() : 0;
}

void CWorkingAreaWnd::SetFrameMouseMode(std::int32_t mode)
{
    if (m_panes.empty())
        return;
    if (CGenericFrameWnd* frame = GetHostFrame()) {
        frame->SetViewMode(nullptr, mode);
        return;
    }
    const CMultipleViewPane* pane = FindPaneWithSelection();
    if (ISegmentView* view = pane != nullptr ? pane->GetSelectedView() : nullptr)
        view->SetMouseMode(mode, true);
}

void CWorkingAreaWnd::EndLayoutEditMode()
{
    if (IsLayoutEditMode(GetFrameMouseMode()))
        SetFrameMouseMode(0);
}

bool CWorkingAreaWnd::CanEnlargeView() const
{
    if (IsPaneMaximized() || m_panes.empty())
        return false;
    if (m_panes.size() >= 2)
        return true;
    // A lone pane can be enlarged only within its own grid: 1 x 1 gives false, 2 x 1 gives true.
    const CMultipleViewPane* pane = m_panes.begin()->second.get();
    return pane != nullptr && pane->GetColumns() * pane->GetRows() > 1;
}

bool CWorkingAreaWnd::HasDimensionRowRange() const
{
    return m_scrollInfos[0].nMin < m_scrollInfos[0].nMax;
}

bool CWorkingAreaWnd::HasImageOrFrameRange() const
{
    return m_scrollInfos[1].nMin < m_scrollInfos[1].nMax || m_scrollInfos[2].nMin < m_scrollInfos[2].nMax;
}

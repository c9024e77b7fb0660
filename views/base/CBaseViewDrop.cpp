// The start of the point-selection action, which lets every segment find the application's
// selected point, and the drop of a view dragged onto another view, which exchanges the two
// views' panes.
#include "views/base/CBaseView.h"

#include "settings/GeneralSwitchSettings.h"
#include "views/base/ViewMouseHooks.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/areas/CWorkingAreaWnd.h"

void CBaseView::OnActionStarted(UINT, POINT)
{
    if (!Settings::GetAutoLocatePointSelection() || m_pane == nullptr)
        return;
    if (CSegmentManager* manager = m_pane->GetSegmentManager())
        manager->GoToSelectedPointInAll();
}

void CBaseView::DropViewDrag(UINT, POINT point)
{
    if (m_viewDragMode == 1 && ::IsWindow(m_hWnd)) {
        POINT screen = point;
        ClientToScreen(&screen);
        CBaseView* const target = FindViewAtPoint(screen);
        CSegment* const source = GetSegment();
        CSegment* const destination = target != nullptr ? target->GetSegment() : nullptr;
        // A linked pair shows one series side by side: its panes stay where they are.
        if (target != nullptr && target != this && target->GetPane() != nullptr && source != nullptr &&
            destination != nullptr && !source->IsLinkedPair() && !destination->IsLinkedPair() &&
            CWorkingAreaWnd::SwapPanes(m_pane, target->GetPane())) {
            // Only once the panes changed places: a swap that fails leaves both segments as they
            // were.
            const std::int32_t flags = source->GetLinkFlags();
            source->SetLinkFlags(destination->GetLinkFlags());
            destination->SetLinkFlags(flags);
        }
    }
    OnLeaveDrag();
}

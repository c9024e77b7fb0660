// The view the frame's commands act on while an embedded area's caption menu is open: the menu
// speaks of that area, whichever view of the frame is selected.
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "frames/roles/IFrameView.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IWaveformView.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <memory>
#include <vector>

namespace {

// Null passes straight through, so a caller need not test the target it found.
IFrameView* ContextMenuFrameViewOf(ISegmentView* view)
{
    return view != nullptr ? workspace::GetViewServices().AsFrameView(*view) : nullptr;
}

// Picks the view in two passes over the panes: a selected view in a later pane wins over the first
// view of an earlier one. Null when neither pass finds one.
ISegmentView* ContextMenuTargetOf(const CWorkingAreaWnd& inner)
{
    std::vector<CMultipleViewPane*> panes;
    inner.GetPanes(panes);
    for (CMultipleViewPane* pane : panes) {
        if (ISegmentView* selected = pane != nullptr ? pane->GetSelectedView() : nullptr)
            return selected;
    }
    // Reached only when no pane has a selected view. View 0 then counts only if it is a section or
    // waveform view; the casts give null for an empty pane, which is skipped too.
    for (CMultipleViewPane* pane : panes) {
        ISegmentView* first = pane != nullptr ? pane->GetView(0) : nullptr;
        if (dynamic_cast<ISectionView*>(first) != nullptr || dynamic_cast<IWaveformView*>(first) != nullptr)
            return first;
    }
    return nullptr;
}

}

IFrameView* WorkspaceWorkingAreaServices::GetContextMenuTargetView()
{
    // With no menu owner, or an owner without an inner area, the answer is null.
    CEmbeddedWorkingAreaWnd* area = CEmbeddedWorkingAreaWnd::GetContextMenuOwner();
    const CWorkingAreaWnd* inner = area != nullptr ? area->GetInnerWorkingArea() : nullptr;
    return inner != nullptr ? ContextMenuFrameViewOf(ContextMenuTargetOf(*inner)) : nullptr;
}

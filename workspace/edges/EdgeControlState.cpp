#include "workspace/edges/EdgeControlState.h"

#include "objectmodel/FusionSettings.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"

namespace edgecontrols {

SelectedViewState ReadSelectedView(const CWorkingAreaWnd& area)
{
    SelectedViewState state;
    state.pane = area.FindPaneWithSelection();
    state.view = state.pane != nullptr ? state.pane->GetSelectedView() : nullptr;
    state.segment = state.view != nullptr ? state.view->GetSegment() : nullptr;
    if (state.segment == nullptr)
        return state;
    const FusionSettings fusion = state.segment->GetFusionSettings();
    state.fusionInUse = fusion.GetFusedSeries().series != nullptr;
    state.thirdSeries = fusion.GetThirdSeries().series != nullptr;
    for (std::int32_t which = CWorkingAreaWnd::kTargetBase; which <= CWorkingAreaWnd::kTargetSubSeries; ++which) {
        if (state.segment->GetImageSelection(which).GetDimensionCursor(false).positions.size() > 1)
            state.multi = true;
    }
    return state;
}

SCROLLINFO ResetScrollInfo()
{
    SCROLLINFO info{};
    info.cbSize = sizeof(SCROLLINFO);
    info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
    return info;
}

}

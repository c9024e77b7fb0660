#include "workspace/segments/FrameColorMaps.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "workspace/neighbours/Views.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

#include <memory>
#include <vector>

namespace {

bool IsOfViews(FrameColorMapViews which, const ISegmentView& view)
{
    const auto* fusion = dynamic_cast<const IFusionView*>(&view);
    const bool fusionView = fusion != nullptr && fusion->IsFusionView();
    switch (which) {
    case FrameColorMapViews::SharedMap:
        return fusionView && fusion->FollowsSharedColorMap();
    case FrameColorMapViews::PairMap: {
        if (fusionView)
            return !fusion->FollowsSharedColorMap();
        const auto* view3D = dynamic_cast<const I3DView*>(&view);
        return view3D != nullptr && view3D->IsFusionAvailable();
    }
    }
    return false;
}

void RefreshPaneViews(FrameColorMapViews which, const ISegmentPane& pane)
{
    const std::int32_t cells = pane.GetColumns() * pane.GetRows();
    for (std::int32_t cell = 0; cell < cells; ++cell) {
        ISegmentView* view = pane.GetView(cell);
        if (view == nullptr || !IsOfViews(which, *view))
            continue;
        view->RefreshColorMaps();
        view->Invalidate(FALSE);
    }
}

}

void RefreshFrameColorMaps(FrameColorMapViews which)
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    if (frame == nullptr)
        return;
    std::vector<IFrameWorkingArea*> areas;
    frame->GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (area == nullptr)
            continue;
        std::vector<IFramePane*> panes;
        area->GetPanes(panes);
        for (IFramePane* pane : panes) {
            const ISegmentPane* segmentPane =
                pane != nullptr ? workspace::GetViewServices().AsSegmentPane(*pane) : nullptr;
            if (segmentPane != nullptr)
                RefreshPaneViews(which, *segmentPane);
        }
    }
}

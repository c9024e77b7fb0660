/*
 * Climbs from view to pane to working area to embedding area; a missing link at any step, null
 * view included, gives null.
 */
#include "workspace/segments/ISegmentWorkingArea.h"

#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"

ISegmentWorkingArea* GetEmbeddedWorkingAreaOfView(const ISegmentView* view)
{
    ISegmentPane* pane = view != nullptr ? view->GetPane() : nullptr;
    ISegmentWorkingArea* area = pane != nullptr ? pane->GetWorkingArea() : nullptr;
    return area != nullptr ? area->GetEmbeddingArea() : nullptr;
}

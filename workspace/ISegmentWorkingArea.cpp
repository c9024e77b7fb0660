/*
 * Climbs from a view to its pane, its working area and that area's embedding area; the first null
 * link makes the result null.
 */
#include "workspace/ISegmentWorkingArea.h"

#include "workspace/ISegmentPane.h"
#include "workspace/ISegmentView.h"

ISegmentWorkingArea* GetEmbeddedWorkingAreaOfView(const ISegmentView* view)
{
    ISegmentPane* pane = view != nullptr ? view->GetPane() : nullptr;
    ISegmentWorkingArea* area = pane != nullptr ? pane->GetWorkingArea() : nullptr;
    return area != nullptr ? area->GetEmbeddingArea() : nullptr;
}

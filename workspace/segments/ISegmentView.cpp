#include "workspace/segments/ISegmentView.h"

#include "studies/ViewLoadQueue.h"

OnDemandLoad::Queue::Instance& ISegmentView::GetOnDemandLoader()
{
    // Shared by every view without an element of its own: it keeps nothing to reset or update.
    static OnDemandLoad::Queue::Elements::EmptyQueue nothingToLoad;
    return nothingToLoad;
}

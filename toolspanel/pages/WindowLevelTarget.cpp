#include "toolspanel/pages/WindowLevelTarget.h"

#include "app/core/CViewContext.h"
#include "frames/roles/IFrameView.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "views/base/CBaseView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/ISegmentView.h"

namespace toolspanel {

IFrameView* GetWindowLevelTargetView()
{
    IFrameView* active = ActiveFrameView();
    if (active == nullptr)
        return nullptr;
    if (CViewContext* context = active->GetViewContext();
        context != nullptr && (context->GetCurrentSeries() || context->GetCurrentImage()))
        return active;
    // An empty cell stands for its segment, whose first view at or after the grid position shows
    // what the strip is about.
    auto* view = dynamic_cast<CBaseView*>(active);
    CSegment* segment = view != nullptr ? view->GetSegment() : nullptr;
    if (segment == nullptr)
        return active;
    if (auto* shown = dynamic_cast<IFrameView*>(segment->GetViewAtOrAfter(true, nullptr)))
        return shown;
    return active;
}

}

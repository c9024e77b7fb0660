#include "measurements/manager/MeasurementWorkspaceServices.h"

#include "measurements/tools/CToolsHandler.h"
#include "views/base/CBaseView.h"

namespace measurements {

void MeasurementWorkspaceServices::SetViewForAllTools(ISegmentView* view)
{
    // A segment view that is no view object of the views has no frame whose tools could take it.
    auto* baseView = dynamic_cast<CBaseView*>(view);
    if (baseView == nullptr)
        return;
    if (CToolsHandler* handler = baseView->GetToolsHandler())
        handler->SetViewForAllTools(baseView);
}
}

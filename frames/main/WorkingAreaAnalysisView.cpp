#include "frames/main/WorkingAreaAnalysisView.h"

#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"

#include <vector>

namespace frames {

IFrameView* FindQuantitativeAnalysisView(CWorkingAreaWnd& area)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    std::vector<CMultipleViewPane*> panes;
    areas.GetPanes(area, panes);
    for (CMultipleViewPane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (IFrameView* view : areas.GetViews(*pane)) {
            if (view != nullptr && HasViewTypeBits(view->GetViewType(), kAnalysisViewType))
                return view;
        }
    }
    return nullptr;
}

}

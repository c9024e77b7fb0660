#include "frames/main/WorkingAreaAnalysisView.h"

#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "objectmodel/SeriesBase_C.h"

#include <vector>

namespace frames {

CBaseView* FindQuantitativeAnalysisView(CWorkingAreaWnd& area)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    ViewBaseServices& views = GetViewBaseServices();
    std::vector<CMultipleViewPane*> panes;
    areas.GetPanes(area, panes);
    for (CMultipleViewPane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (CBaseView* view : areas.GetViews(*pane)) {
            if (view != nullptr && HasViewTypeBits(views.GetViewKind(*view), frames::ViewType::Analysis))
                return view;
        }
    }
    return nullptr;
}

}

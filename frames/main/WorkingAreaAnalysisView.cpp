#include "frames/main/WorkingAreaAnalysisView.h"

#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/SeriesBase_C.h"

#include <vector>

namespace frames {

CBaseView* FindQuantitativeAnalysisView(IFrameWorkingArea& area)
{
    ViewBaseServices& views = GetViewBaseServices();
    std::vector<IFramePane*> panes;
    area.GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (CBaseView* view : pane->GetCellViews()) {
            if (view != nullptr && HasViewTypeBits(views.GetViewKind(*view), frames::ViewType::Analysis))
                return view;
        }
    }
    return nullptr;
}

}

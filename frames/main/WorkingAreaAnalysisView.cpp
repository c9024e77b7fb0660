/*
 * Searches a working area pane by pane and cell by cell, stopping at the first view whose type
 * passes the analysis test.
 */
#include "frames/main/WorkingAreaAnalysisView.h"

#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/SeriesBase_C.h"

#include <vector>

namespace frames {

IFrameView* FindQuantitativeAnalysisView(IFrameWorkingArea& area)
{
    std::vector<IFramePane*> panes;
    area.GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        // The cell list can contain null entries, which are passed over just as null panes are.
        for (IFrameView* view : pane->GetCellViews()) {
            if (view != nullptr && HasViewTypeBits(view->GetViewType(), frames::ViewType::Analysis))
                return view;
        }
    }
    return nullptr;
}

}

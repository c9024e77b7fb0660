// A series dropped on a fusion view while a registration runs: the registration and every
// fusion section view that shows a series of the same UID take the dropped series (another
// object or another subset of images of that series).
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"

#include <memory>
#include <vector>

namespace {

using SeriesBasePtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// The selection of a series shown as one layer of a fusion on a section view.
constexpr int kFusionSectionSelection = 147;
constexpr int kFusionBaseRole = 0;
constexpr int kFusionFusedRole = 1;

bool HasSameSeriesUid(const SeriesBasePtr& series, const SeriesBasePtr& other)
{
    return series && other && series->GetUIDKey() == other->GetUIDKey();
}

}

bool CMainFrame::TakeDroppedSeriesIntoFusion(const utility::intrusive_ptr<odm::SeriesBase_C>& series)
{
    if (!series)
        return false;
    RegistrationServices& registration = GetRegistrationServices();
    ViewBaseServices& views = GetViewBaseServices();
    const std::shared_ptr<CImageSelection> registered[2] = {registration.GetRegistrationSeries(0),
                                                            registration.GetRegistrationSeries(1)};
    if (registered[0] == nullptr && registered[1] == nullptr)
        return false;
    const std::shared_ptr<CImageSelection> dropped = views.BuildImageSelection(kFusionSectionSelection, series);
    if (dropped == nullptr)
        return false;

    // The registration goes on with the dropped series in the role whose series has its UID,
    // the first series before the second; the same selection again changes nothing.
    for (int which = 0; which < 2; ++which) {
        const std::shared_ptr<CImageSelection>& current = registered[which];
        if (current == nullptr || !HasSameSeriesUid(views.GetSelectionSubset(*current).series, series))
            continue;
        if (!views.IsSameSelection(*dropped, *current)) {
            registration.ContinueRegistrationWith(*this, which, dropped);
            break;
        }
    }

    bool taken = false;
    IFrameSegmentManager* manager = GetSegmentManager();
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane == nullptr)
            continue;
        for (IFrameView* view : pane->GetCellViews()) {
            if (view == nullptr || !frames::HasViewTypeBits(view->GetViewType(), frames::ViewType::FusionSection) ||
                !registration.ShowsFusion(*view))
                continue;
            const SeriesBasePtr base = view->GetCurrentSeriesBase();
            const SeriesBasePtr fused = view->GetFusedSeries(0);
            int role = -1;
            if (HasSameSeriesUid(base, series)) {
                if (registration.CanFuseWithSeries(*dropped, fused))
                    role = kFusionBaseRole;
            } else if (HasSameSeriesUid(fused, series) && registration.CanFuseWithSeries(*dropped, base)) {
                role = kFusionFusedRole;
            }
            if (role < 0 || manager == nullptr)
                continue;
            GetScreenSegmentServices().ShowSelectionInView(*manager, *view, *dropped, role);
            taken = true;
        }
    }
    return taken;
}

// The biplane links between the image views of a frame: which views follow a view whose image
// changed, and moving them to its frame number.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CViewContext.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"

namespace {

// The series of the image the view shows, or null.
utility::intrusive_ptr<odm::Series> SeriesOfShownImage(IFrameView& view)
{
    CViewContext* context = view.GetViewContext();
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    return image ? image->GetSeries() : nullptr;
}

}

// Decides both roles in the sync: SyncLinkedViewsImage asks it about the view that leads,
// GetLinkedViews about each view that might follow. A pinned or empty view therefore neither leads
// nor follows.
bool CGenericFrameWnd::HasLinkedSeries(IFrameView* view)
{
    if (!Settings::GetIsBiplaneSyncOn() || view == nullptr)
        return false;
    if (view->IsPinned() || view->IsEmpty())
        return false;
    const utility::intrusive_ptr<odm::Series> series = SeriesOfShownImage(*view);
    return series && series->GetLinkedSeries();
}

// Gives the series a follower may show: first the view's own, filled only when same-slice sync is
// on, then its linked partner. Either can be null, so callers test each. With series A linked to
// B, the result is {A, B} with same-slice sync on and {null, B} with it off.
std::pair<CGenericFrameWnd::SeriesPtr, CGenericFrameWnd::SeriesPtr> CGenericFrameWnd::GetLinkedSeriesPair(
    IFrameView* view)
{
    if (!Settings::GetIsBiplaneSyncOn() || view == nullptr)
        return {};
    CViewContext* context = view->GetViewContext();
    const utility::intrusive_ptr<odm::Series> series = context != nullptr ? context->GetCurrentSeries() : nullptr;
    if (!series)
        return {};
    std::pair<SeriesPtr, SeriesPtr> pair;
    if (Settings::GetIsBiplaneSameSliceSync())
        pair.first = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
    pair.second = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series->GetLinkedSeries());
    return pair;
}

// Searches the panes of the frame that owns the view, which need not be this frame. The view
// itself is left out, so a sync never sets its own source.
std::vector<IFrameImageView*> CGenericFrameWnd::GetLinkedViews(IFrameView* view)
{
    std::vector<IFrameImageView*> linked;
    CGenericFrameWnd* frame = view != nullptr ? view->GetFrame() : nullptr;
    if (frame == nullptr)
        return linked;
    const auto [sameSeries, partner] = GetLinkedSeriesPair(view);
    std::vector<IFramePane*> panes;
    frame->GetPanes(panes);
    for (IFramePane* pane : panes) {
        for (IFrameView* candidate : pane->GetCellViews()) {
            if (candidate == nullptr || candidate == view || candidate->IsEmpty())
                continue;
            IFrameImageView* imageView = candidate->AsFrameImageView();
            if (imageView == nullptr || !HasLinkedSeries(candidate))
                continue;
            const utility::intrusive_ptr<odm::Series> shown = SeriesOfShownImage(*candidate);
            const odm::Series* first = sameSeries.get();
            const odm::Series* second = partner.get();
            // The null test on the shown series comes first, because an absent pair member is also
            // null and would otherwise match a view without a series.
            if (shown && (shown.get() == first || shown.get() == second))
                linked.push_back(imageView);
        }
    }
    return linked;
}

void CGenericFrameWnd::SyncLinkedViewsImage(IFrameImageView* view)
{
    // A view playing cine does not lead, so its running frames are not passed on to the others.
    if (view == nullptr || view->IsCinePlaying())
        return;
    IFrameView* base = view->AsFrameView();
    if (!HasLinkedSeries(base))
        return;
    const int frameNumber = view->GetFrameNumber();
    for (IFrameImageView* linked : GetLinkedViews(base)) {
        // A follower's playback is stopped before its frame is set, as a running cine could move
        // it off that frame again.
        if (linked->IsCinePlaying())
            linked->StopCine(true);
        linked->SetFrameNumber(frameNumber);
    }
}

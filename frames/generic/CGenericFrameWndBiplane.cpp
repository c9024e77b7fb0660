// The biplane links between the image views of a frame: which views follow a view whose image
// changed, and moving them to its frame number.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CViewContext.h"
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFramePane.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/BehaviourSettings.h"

namespace {

// The series of the image the view shows, or null.
utility::intrusive_ptr<odm::Series> SeriesOfShownImage(CBaseView& view)
{
    CViewContext* context = GetViewBaseServices().GetViewContext(view);
    const utility::intrusive_ptr<odm::Image> image = context != nullptr ? context->GetCurrentImage() : nullptr;
    return image ? image->GetSeries() : nullptr;
}

}

bool CGenericFrameWnd::HasLinkedSeries(CBaseView* view)
{
    if (!Settings::GetIsBiplaneSyncOn() || view == nullptr)
        return false;
    ViewBaseServices& views = GetViewBaseServices();
    if (views.IsPinned(*view) || views.IsEmpty(*view))
        return false;
    const utility::intrusive_ptr<odm::Series> series = SeriesOfShownImage(*view);
    return series && series->GetLinkedSeries();
}

std::pair<CGenericFrameWnd::SeriesPtr, CGenericFrameWnd::SeriesPtr> CGenericFrameWnd::GetLinkedSeriesPair(
    CBaseView* view)
{
    if (!Settings::GetIsBiplaneSyncOn() || view == nullptr)
        return {};
    CViewContext* context = GetViewBaseServices().GetViewContext(*view);
    const utility::intrusive_ptr<odm::Series> series = context != nullptr ? context->GetCurrentSeries() : nullptr;
    if (!series)
        return {};
    std::pair<SeriesPtr, SeriesPtr> pair;
    if (Settings::GetIsBiplaneSameSliceSync())
        pair.first = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
    pair.second = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series->GetLinkedSeries());
    return pair;
}

std::vector<CImageView*> CGenericFrameWnd::GetLinkedViews(CBaseView* view)
{
    std::vector<CImageView*> linked;
    CGenericFrameWnd* frame = view != nullptr ? GetViewBaseServices().GetFrameOf(*view) : nullptr;
    if (frame == nullptr)
        return linked;
    const auto [sameSeries, partner] = GetLinkedSeriesPair(view);
    std::vector<IFramePane*> panes;
    frame->GetPanes(panes);
    ViewBaseServices& views = GetViewBaseServices();
    for (IFramePane* pane : panes) {
        for (CBaseView* candidate : pane->GetCellViews()) {
            if (candidate == nullptr || candidate == view || views.IsEmpty(*candidate))
                continue;
            CImageView* imageView = GetImageViewServices().AsImageView(*candidate);
            if (imageView == nullptr || !HasLinkedSeries(candidate))
                continue;
            const utility::intrusive_ptr<odm::Series> shown = SeriesOfShownImage(*candidate);
            const odm::Series* first = sameSeries.get();
            const odm::Series* second = partner.get();
            if (shown && (shown.get() == first || shown.get() == second))
                linked.push_back(imageView);
        }
    }
    return linked;
}

void CGenericFrameWnd::SyncLinkedViewsImage(CImageView* view)
{
    ImageViewServices& imageViews = GetImageViewServices();
    if (view == nullptr || imageViews.IsCinePlaying(*view))
        return;
    CBaseView* base = imageViews.AsBaseView(*view);
    if (!HasLinkedSeries(base))
        return;
    const int frameNumber = imageViews.GetCurrentFrame(*view);
    for (CImageView* linked : GetLinkedViews(base)) {
        if (imageViews.IsCinePlaying(*linked))
            imageViews.StopCine(*linked, true);
        imageViews.SetCurrentFrame(*linked, frameNumber);
    }
}

// What a view asks the loader for beyond its shown slice: the placeholders of the shown series,
// and the priority of everything it waits for, which follows the view's place in its pane.
#include "views/base/CBaseView.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/LoaderTestSetup.h"
#include "studies/OnDemandImageLoad.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/ViewLoadQueue.h"
#include "views/image/VirtualSliceSeries.h"

#include <utility>

namespace {

using Task = OnDemandLoad::Image::detail::Task;

}

Task CBaseView::RequestImagesOfSeries(const SeriesRef& series, OnDemandLoad::CompletionCallback callback,
                                      std::int32_t priority)
{
    if (!m_loaderAccess)
        return OnDemandLoad::LoadImagesOfSeries(series, std::move(callback), priority);
    if (series == nullptr)
        return {};
    return m_loaderAccess().LoadImage(series, nullptr, std::move(callback), priority);
}

bool CBaseView::SetRequestPriority(const Task& request, std::int32_t priority)
{
    if (!m_loaderAccess)
        return OnDemandLoad::SetImagePriority(request, priority);
    return m_loaderAccess().SetImagePriority(request, priority);
}

OnDemandLoad::CompletionCallback CBaseView::MakeSeriesLoadCompletion(CGenericFrameWnd* frame, const SeriesRef& series)
{
    std::weak_ptr<int> alive = m_lifetimeToken;
    return [this, frame, alive, series] {
        // A loader thread: the view is only reached on the frame's thread, where it lives.
        if (frame == nullptr || alive.expired())
            return;
        frame->RunInFrameThread([this, alive, series] {
            if (alive.expired())
                return;
            // A view that gave the series up (its data released, or another series shown) has
            // nothing to reload, and its pending request, if any, is not the finished one.
            if (views::SeriesOfSlice(GetVirtualSlice()) != series)
                return;
            OnSeriesLoaded();
        });
    };
}

void CBaseView::OnSeriesLoaded()
{
    // Placeholders that joined the series after the request are asked for now; the new request
    // then replaces the finished one.
    if (!RequestShownImageLoad()) {
        Task finished;
        {
            const std::lock_guard lock(m_viewLock);
            finished = std::exchange(m_pendingOwnerRequest, Task{});
        }
    }
    PostDeferredUpdate(ReloadRequest{});
}

bool CBaseView::RequestShownImageLoad()
{
    const std::uint32_t type = GetViewType();
    // The exported-image views render what they are given; like the print-composer cells they
    // never load the rest of a series.
    if (frames::ToViewType(type) == frames::ViewType::Print ||
        frames::ToViewType(type) == frames::ViewType::ExportedImage)
        return false;
    // The loader's test option counts only while its test setup is active.
    if (frames::ToViewType(type) == frames::ViewType::Image && OnDemandLoad::TestSetupActive().load() &&
        OnDemandLoad::IsSeriesPrefetchDisabled())
        return false;
    const SeriesRef series = views::SeriesOfSlice(GetVirtualSlice());
    if (series == nullptr || !series->HasVirtualImages())
        return false;
    const std::int32_t priority = GetLoadPriority();
    CGenericFrameWnd* const frame = GetFrame();
    Task replaced;
    {
        const std::lock_guard lock(m_viewLock);
        Task request = RequestImagesOfSeries(series, MakeSeriesLoadCompletion(frame, series), priority);
        // A stopped loader queues nothing: no request is pending then.
        if (request.IsEmpty())
            return false;
        replaced = std::exchange(m_pendingOwnerRequest, std::move(request));
    }
    return true;
}

void CBaseView::UpdateLoadPriority()
{
    const std::int32_t priority = GetLoadPriority();
    // The loader's threads read the element's priority: it changes in one atomic store.
    GetOnDemandLoader().ExchangePriority(priority);
    const std::lock_guard lock(m_viewLock);
    if (!m_pendingImageRequest.IsEmpty())
        SetRequestPriority(m_pendingImageRequest, priority);
    if (!m_pendingOwnerRequest.IsEmpty())
        SetRequestPriority(m_pendingOwnerRequest, priority);
}

void CBaseView::OnLoadPriorityNotification(UINT_PTR, UINT_PTR)
{
    UpdateLoadPriority();
}

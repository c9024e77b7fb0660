// Owner: loading. Neutral bodies of the shown slice, the loading state, the deferred updates, the
// events and the accessibility answers until they are built.
#include "views/CBaseView.h"

#include "studies/ViewLoadQueue.h"
#include "ui/dialogs/animate/Bitmap.h"

// Gives the base answers about loading, deferred updates and accessibility. The base draw state is
// 1 and the progress is 0 of 0. PostDeferredUpdate stores its request under m_viewLock, which
// GetVirtualSlice also takes, whereas the waiting flag is atomic and needs no lock. The
// accessibility calls go on to the base window unchanged.
int CBaseView::RefreshDrawState()
{
    return GetDrawState();
}

void CBaseView::StopLoadingAnimation() {}

void CBaseView::OnLoadingAnimationTick() {}

void CBaseView::PostDeferredUpdate(DeferredUpdateRequest request)
{
    // There is one place, not a queue: a second request replaces a first one that is still stored.
    const std::lock_guard lock(m_viewLock);
    m_deferredUpdate = std::move(request);
}

utility::intrusive_ptr<Animate::CWaiting> CBaseView::GetWaitingAnimation()
{
    return m_menuWaitingImage;
}

void CBaseView::OnMenuWaitingTick() {}

void CBaseView::Subscribe()
{
    // Old subscriptions are dropped first, so subscribing again cannot double them.
    UnsubscribeAll();
}

int CBaseView::GetLoadPriority()
{
    return 2;
}

void CBaseView::WaitForPendingPreviewLoad() {}

HRESULT CBaseView::get_accDescription(VARIANT child, BSTR* description)
{
    return CAccessibleWnd<CQueuableRedrawWnd>::get_accDescription(child, description);
}

HRESULT CBaseView::get_accName(VARIANT child, BSTR* name)
{
    return CAccessibleWnd<CQueuableRedrawWnd>::get_accName(child, name);
}

HRESULT CBaseView::get_accState(VARIANT child, VARIANT* state)
{
    return CAccessibleWnd<CQueuableRedrawWnd>::get_accState(child, state);
}

int CBaseView::GetDrawState()
{
    return 1;
}

void CBaseView::GetLoadProgress(std::uint64_t& done, std::uint64_t& total)
{
    done = 0;
    // Callers must test for a total of 0 before working out a percentage.
    total = 0;
}

bool CBaseView::ApplyDeferredUpdate(LoadedImageRequest)
{
    return false;
}

bool CBaseView::ApplyDeferredReload()
{
    return false;
}

void CBaseView::ReleasePendingData()
{
    m_waitingForData.store(false);
}

bool CBaseView::IsWaitingForData()
{
    return m_waitingForData.load();
}

void CBaseView::ShowVirtualSlice(const odm::VirtualSlice&, SliceOwner, bool) {}

bool CBaseView::BuildViewStateJson(Json::Value& json)
{
    json["viewState"] = Json::Value(Json::objectValue);
    return true;
}

OnDemandLoad::Queue::Instance& CBaseView::GetOnDemandLoader()
{
    // Made on the first request and kept, so later calls return the same object. The view owns it;
    // the reference must not outlive the view.
    if (m_loadingElement == nullptr)
        m_loadingElement = std::make_unique<OnDemandLoad::Queue::Elements::EmptyQueue>();
    return *m_loadingElement;
}

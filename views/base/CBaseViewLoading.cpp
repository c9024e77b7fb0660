// The shown slice of a view and what it waits for: the image request of an unresolved slice, the
// draw state with its loading animation, the deferred update through which loaded data comes
// back to the view's own thread, the release of pending data, the waiting image lent to the
// context menu, the typed events every view subscribes to, and the accessibility answers.
#include "views/base/CBaseView.h"

#include "app/automation/CAccessibleChild.h"
#include "app/state/Global_C.h"
#include "dicom/OnDemandLoadStatus.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/viewing/CMagnifierCursor.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/access/Accessible.h"
#include "platform/access/Variant.h"
#include "studies/OnDemandLoad.h"
#include "studies/OnDemandLoaderCore.h"
#include "studies/ViewLoadQueueFactory.h"
#include "ui/dialogs/animate/Animation.h"
#include "ui/dialogs/animate/Bitmap.h"
#include "views/image/VirtualSliceSeries.h"
#include "views/neighbours/Measurements.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <utility>

namespace {

using Task = OnDemandLoad::Image::detail::Task;
using OnDemandLoad::Queue::detail::Status;
using views::SeriesOfSlice;

using views::kDrawStateFailed;
using views::kDrawStateLoading;
using views::kDrawStateReady;
constexpr UINT kLoadingAnimationPeriod = 200;
constexpr UINT kDeferredUpdatePeriod = 1;

bool IsUnresolved(const odm::VirtualSlice& slice)
{
    const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = slice.GetVirtualImage();
    return placeholder != nullptr && placeholder->IsPending();
}

// A slice already shown is taken again unless it is the same unresolved placeholder: its request
// is still the one to wait for. A resolved image is taken again, so that its data is applied.
bool KeepsShownSlice(const odm::VirtualSlice& shown, const odm::VirtualSlice& next)
{
    if (!(shown == next))
        return false;
    switch (next.GetKind()) {
    case odm::VirtualSlice::Kind::Image:
        return false;
    case odm::VirtualSlice::Kind::VirtualImage:
        return IsUnresolved(next);
    case odm::VirtualSlice::Kind::None:
        return true;
    }
    return false;
}

bool SameSeries(const odm::VirtualSlice& first, const odm::VirtualSlice& second)
{
    const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesOfSlice(first);
    return series != nullptr && series == SeriesOfSlice(second);
}

// The image's object is still on its way: loading (1) or waiting for the object that replaces it
// (4). A replaced object (2) is done: its replacement holds the data, as the loader reads it. Read
// from the status alone, unlike the image's own count of the frames whose bytes are missing.
bool IsObjectStillLoading(odm::Image& image)
{
    const auto status = static_cast<LocalStudies::OnDemandLoadStatus>(image.GetOnDemandLoadStatus());
    return status == LocalStudies::OnDemandLoadStatus::Waiting ||
           status == LocalStudies::OnDemandLoadStatus::WaitingForReplacement;
}

// Whether a view that shows the slice waits for data: an unresolved placeholder always; else
// while the image still has frames to come or its series still holds placeholders.
bool WaitsForSliceData(const odm::VirtualSlice& slice)
{
    if (IsUnresolved(slice))
        return true;
    utility::intrusive_ptr<odm::Image> image = slice.GetImage();
    if (image == nullptr) {
        if (const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = slice.GetVirtualImage())
            image = placeholder->GetReplacementImage();
    }
    if (image != nullptr && IsObjectStillLoading(*image))
        return true;
    const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesOfSlice(slice);
    return series != nullptr && series->HasVirtualImages();
}

int ToDrawState(Status status)
{
    switch (status) {
    case Status::Failed:
        return kDrawStateFailed;
    case Status::NotLoaded:
        return kDrawStateLoading;
    case Status::Void:
    case Status::Loaded:
        return kDrawStateReady;
    }
    return kDrawStateReady;
}

// A request that names what it loads: its series or placeholder, or the object it became.
bool HoldsImageList(const Task& request)
{
    return request.series != nullptr || request.image != nullptr || !request.object.IsEmpty();
}

}

// --- The loader the view asks ---------------------------------------------------------------------

void CBaseView::SetLoaderAccess(OnDemandLoad::Queue::LoaderAccess loader)
{
    m_loaderAccess = std::move(loader);
}

Task CBaseView::RequestImageOfOwner(const utility::intrusive_ptr<odm::VirtualImage_C>& owner,
                                    OnDemandLoad::CompletionCallback callback, std::int32_t priority)
{
    if (!m_loaderAccess)
        return OnDemandLoad::LoadImageOfOwner(owner, std::move(callback), priority);
    if (owner == nullptr)
        return {};
    return m_loaderAccess().LoadImage(owner->GetSeries(), owner, std::move(callback), priority);
}

void CBaseView::WaitForRequest(Task& request)
{
    if (request.IsEmpty())
        return;
    if (!m_loaderAccess)
        OnDemandLoad::WaitForImage(request);
    else
        m_loaderAccess().WaitForImage(request);
    request = {};
}

OnDemandLoad::Queue::Instance& CBaseView::GetOnDemandLoader()
{
    if (m_loadingElement == nullptr)
        m_loadingElement =
            OnDemandLoad::Queue::MakeQueue(static_cast<std::int32_t>(GetViewType()), *this, m_loaderAccess);
    return *m_loadingElement;
}

void CBaseView::GetLoadProgress(std::uint64_t& done, std::uint64_t& total)
{
    const OnDemandLoad::Queue::Progress progress = GetOnDemandLoader().GetProgress();
    done = progress.first;
    total = progress.second;
}

int CBaseView::GetLoadPriority()
{
    if (IsSelectedInPane())
        return 0;
    CMultipleViewPane* pane = GetPane();
    CSegment* segment = GetSegment();
    if (pane != nullptr && segment != nullptr) {
        const ISegmentView* selected = pane->GetSelectedView();
        if (selected != nullptr && segment->HasView(selected))
            return 1;
    }
    return 2;
}

// --- The shown slice -------------------------------------------------------------------------------

OnDemandLoad::CompletionCallback CBaseView::MakeImageLoadCompletion(
    CGenericFrameWnd* frame, const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, const SliceOwner& owner)
{
    std::weak_ptr<int> alive = m_lifetimeToken;
    return [this, frame, alive, placeholder, owner] {
        // A loader thread: the view is only reached on the frame's thread, where it lives.
        if (frame == nullptr || alive.expired())
            return;
        frame->RunInFrameThread([this, alive, placeholder, owner] {
            if (alive.expired())
                return;
            // The completion of a request the view has given up (another slice, or its data was
            // released) brings nothing the view still shows.
            {
                const std::lock_guard lock(m_viewLock);
                if (m_shownSlice.GetVirtualImage() != placeholder)
                    return;
            }
            PostDeferredUpdate(LoadedImageRequest{placeholder->GetReplacementImage(), owner});
        });
    };
}

void CBaseView::ShowVirtualSlice(const odm::VirtualSlice& slice, SliceOwner owner, bool noWait)
{
    if (slice.IsEmpty())
        return;
    const int priority = GetLoadPriority();
    CGenericFrameWnd* const frame = GetFrame();
    Task droppedImage;
    Task droppedOwner;
    Task droppedOwnerOfOwner;
    {
        const std::lock_guard lock(m_viewLock);
        if (!KeepsShownSlice(m_shownSlice, slice)) {
            if (!SameSeries(m_shownSlice, slice) && owner != m_owner)
                droppedOwner = std::exchange(m_pendingOwnerRequest, Task{});
            m_shownSlice = slice;
            droppedImage = std::exchange(m_pendingImageRequest, Task{});
        }
        if (IsUnresolved(slice) && m_pendingImageRequest.IsEmpty()) {
            const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = slice.GetVirtualImage();
            m_pendingImageRequest =
                RequestImageOfOwner(placeholder, MakeImageLoadCompletion(frame, placeholder, owner), priority);
        }
        if (owner != m_owner) {
            // The previous owner leaves with `owner`, after the lock.
            std::swap(m_owner, owner);
            droppedOwnerOfOwner = std::exchange(m_pendingOwnerRequest, Task{});
        }
        // The rest of the shown series is asked for once per series and owner: a request still
        // pending for them is kept.
        if (m_pendingOwnerRequest.IsEmpty())
            RequestShownImageLoad();
    }
    m_waitingForData.exchange(!noWait && WaitsForSliceData(slice));
}

void CBaseView::ReleasePendingData()
{
    Task image;
    Task owner;
    SliceOwner releasedOwner;
    odm::VirtualSlice releasedSlice;
    DeferredUpdateRequest releasedUpdate;
    {
        const std::lock_guard lock(m_viewLock);
        image = std::exchange(m_pendingImageRequest, Task{});
        owner = std::exchange(m_pendingOwnerRequest, Task{});
        releasedOwner = std::exchange(m_owner, nullptr);
        releasedSlice = std::exchange(m_shownSlice, odm::VirtualSlice{});
        releasedUpdate = std::exchange(m_deferredUpdate, DeferredUpdateRequest{});
    }
    // Outside the lock: a completion running now reaches this thread through a sent message,
    // which the wait serves, and it takes the view lock there.
    WaitForRequest(image);
    WaitForRequest(owner);
    m_waitingForData.exchange(false);
}

bool CBaseView::IsWaitingForData()
{
    return m_waitingForData.load();
}

// --- Draw state and the loading animation ----------------------------------------------------------

int CBaseView::GetDrawState()
{
    OnDemandLoad::Queue::Instance& element = GetOnDemandLoader();
    element.Update(false);
    int state = ToDrawState(element.GetStatus(true));
    if (IsWaitingForData()) {
        const std::lock_guard lock(m_viewLock);
        if (HoldsImageList(m_pendingImageRequest) || m_pendingOwnerRequest.series != nullptr)
            state = kDrawStateLoading;
    }
    if (state == kDrawStateLoading)
        StartLoadingAnimation();
    return state;
}

void CBaseView::StartLoadingAnimation()
{
    if (m_animationDriver != nullptr && m_loadingImage != nullptr)
        m_animationDriver->AddClient(m_loadingImage);
    if (m_loadingAnimationTimer == 0 && m_hWnd != nullptr)
        m_loadingAnimationTimer = SetTimer(reinterpret_cast<UINT_PTR>(m_hWnd), kLoadingAnimationPeriod, nullptr);
}

void CBaseView::EndLoadingAnimation()
{
    if (m_animationDriver != nullptr && m_loadingImage != nullptr)
        m_animationDriver->RemoveClient(*m_loadingImage);
    if (m_loadingAnimationTimer != 0) {
        if (m_hWnd != nullptr)
            KillTimer(m_loadingAnimationTimer);
        m_loadingAnimationTimer = 0;
    }
}

int CBaseView::RefreshDrawState()
{
    {
        const std::lock_guard lock(m_viewLock);
        if (!m_pendingOwnerRequest.IsEmpty())
            m_waitingForData.exchange(true);
    }
    // The queue reads the view under its own lock: it is never called with the view lock held.
    GetOnDemandLoader().Reset();
    const int state = GetDrawState();
    return IsWaitingForData() ? kDrawStateLoading : state;
}

void CBaseView::StopLoadingAnimation()
{
    if (m_loadingElement != nullptr)
        m_loadingElement->Reset();
    EndLoadingAnimation();
}

void CBaseView::OnLoadingAnimationTick()
{
    if (!IsWaitingForData() && !m_inPaint) {
        OnDemandLoad::Queue::Instance& element = GetOnDemandLoader();
        if (element.GetStatus(true) != Status::NotLoaded) {
            EndLoadingAnimation();
            OnLoadFinished();
            element.Update(true);
            views::GetMeasurementServices().RedrawMeasurementsOnView(*this);
        }
    }
    Invalidate();
    if (GetActionCode(0, POINT{0, 0}) != frames::VM_ACTIVE_MAGNIFY)
        return;
    if (CGenericFrameWnd* frame = GetFrame(); frame != nullptr) {
        CMagnifierCursor* magnifier = frame->GetMagnifierCursor();
        if (magnifier != nullptr && magnifier->GetSafeHwnd() != nullptr && magnifier->GetView() == this)
            frame->UpdateMagnifier(this, true);
    }
}

// --- Deferred updates ------------------------------------------------------------------------------

void CBaseView::PostDeferredUpdate(DeferredUpdateRequest request)
{
    DeferredUpdateRequest replaced;
    {
        const std::lock_guard lock(m_viewLock);
        // A reload does not push out a loaded image waiting for the timer: the image is what the
        // view waits for, and dropping it would leave the view waiting with its placeholder.
        if (std::holds_alternative<ReloadRequest>(request) &&
            std::holds_alternative<LoadedImageRequest>(m_deferredUpdate))
            return;
        replaced = std::exchange(m_deferredUpdate, std::move(request));
        if (m_deferredUpdateTimer == 0 && m_hWnd != nullptr)
            m_deferredUpdateTimer = SetTimer(kDeferredUpdateTimer, kDeferredUpdatePeriod, nullptr);
    }
}

bool CBaseView::ApplyDeferredUpdate(LoadedImageRequest /*request*/)
{
    return false;
}

bool CBaseView::ApplyDeferredReload()
{
    return false;
}

// --- The waiting image of the context menu ---------------------------------------------------------

utility::intrusive_ptr<Animate::CWaiting> CBaseView::GetWaitingAnimation()
{
    if (m_menuWaitingImage == nullptr) {
        std::weak_ptr<int> alive = m_lifetimeToken;
        m_menuWaitingImage = utility::intrusive_ptr<Animate::CWaiting>(new Animate::CWaiting([this, alive] {
            if (!alive.expired())
                OnMenuWaitingTick();
        }));
    }
    if (m_animationDriver != nullptr)
        m_animationDriver->AddClient(m_menuWaitingImage);
    return m_menuWaitingImage;
}

void CBaseView::OnMenuWaitingTick()
{
    // Without a view context menu whose series pop-up is open there is nothing to fill: the
    // image goes and the preview load the menu started is waited for.
    if (m_menuWaitingImage != nullptr) {
        if (m_animationDriver != nullptr)
            m_animationDriver->RemoveClient(*m_menuWaitingImage);
        m_menuWaitingImage = nullptr;
    }
    WaitForPendingPreviewLoad();
}

void CBaseView::WaitForPendingPreviewLoad()
{
    Task preview;
    {
        const std::lock_guard lock(m_viewLock);
        preview = std::exchange(m_pendingPreviewRequest, Task{});
    }
    WaitForRequest(preview);
}

// --- Events ----------------------------------------------------------------------------------------

void CBaseView::Subscribe()
{
    UnsubscribeAll();
    if (Global_C* global = Global_C::Existing(); global != nullptr)
        events::handler_pack::Connect(*global, &Global_C::BeforeCloseStudy,
                                      [this](std::string studyUid) { OnBeforeCloseStudy(studyUid); });
    if (CEmbeddedWorkingAreaWnd* area = GetWorkingAreaServices().GetEmbeddedWorkingAreaOfView(*this))
        SubscribeToEmbeddedArea(*area);
}

// --- Accessibility ---------------------------------------------------------------------------------

HRESULT CBaseView::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal != CHILDID_SELF)
        return CAccessibleWnd<CQueuableRedrawWnd>::get_accName(child, name);
    return automation::WriteText(name, GetTitle());
}

HRESULT CBaseView::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr || child.vt != VT_I4)
        return E_INVALIDARG;
    const HRESULT base = CAccessibleWnd<CQueuableRedrawWnd>::get_accState(child, state);
    if (child.lVal != CHILDID_SELF || FAILED(base))
        return base;
    LONG bits = state->vt == VT_I4 ? state->lVal : 0;
    if (IsSelectedInPane())
        bits |= STATE_SYSTEM_SELECTED;
    else
        bits &= ~STATE_SYSTEM_SELECTED;
    VariantClear(state);
    *state = platform::VariantOfLong(bits);
    return S_OK;
}

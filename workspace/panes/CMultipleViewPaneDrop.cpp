// A thumbnail released over a view of the pane. An item that refers to an object of its own
// (image, placeholder, waveform, key object selection) is shown by the frame, an MPR object is
// opened by it whatever the view; a series goes to the view's segment, to the fused layer of a
// fusion view that shows a series of the same UID, or, in a linked pair of views, becomes the
// pair's volume once its images are all there.
#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "app/state/Global_C.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/FusionSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "studies/StudyContainers.h"
#include "workspace/neighbours/SectionVolume.h"
#include "workspace/neighbours/ThumbnailDrops.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/panes/CMultipleViewPaneDropWait.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ThreadSegmentManager.h"

#include <memory>
#include <mutex>

namespace {

constexpr std::int32_t kDropManualRegistrationArea = 2;
constexpr std::int32_t kDropWaveformArea = 5;

using DropSeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

std::uint32_t DropUidNumber(const odm::SeriesBase_C& series)
{
    std::lock_guard guard(series.GetLock());
    return series.GetUIDKey().GetMappedNumber();
}

// Remembers the focus, hands it to the thread's frame for the wait and gives it back after.
void WaitForDroppedSeries(const DropSeriesPtr& series, const SeriesWaitSteps& steps)
{
    const HWND focused = ::GetFocus();
    CWnd* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    if (frame != nullptr && frame->GetSafeHwnd() == nullptr)
        frame = nullptr;
    if (frame != nullptr)
        frame->SetFocus();
    WaitForSeriesInDialog(series, frame, steps);
    if (focused != nullptr && ::IsWindow(focused) != FALSE)
        ::SetFocus(focused);
}

// A series (or the item's series) dropped on a view of a linked pair. The pane may go while the
// embedded area over it closes: only what this function holds is used afterwards.
void DropOnLinkedPair(CMultipleViewPane& pane, CFrameWnd& frame, ISegmentView& view, const DragThumbItem* item,
                      DropSeriesPtr series)
{
    workspace::ThumbnailDropServices& services = workspace::GetThumbnailDropServices();
    if (!series && item != nullptr)
        series = item->GetSeries();
    const std::int32_t kind = services.GetEmbeddedAreaKindOfView(view);
    if (kind == 0 || kind == kDropManualRegistrationArea)
        return;
    ISegmentView* target = &view;
    if (services.GetOwnerEmbeddedAreaKind(pane) == kDropWaveformArea) {
        if (item != nullptr && item->GetType() == DragThumbItem::kWaveform) {
            if (services.IsMainFrame(frame))
                services.OpenSeries(frame, item->GetWaveform());
            return;
        }
        target = services.CloseOwnerEmbeddedArea(pane);
        if (target == nullptr)
            return;
    }
    if (!series)
        return;
    const SeriesWaitSteps steps = services.GetSeriesWaitSteps();
    if (steps.isComplete && !steps.isComplete(*series) && series->HasVirtualImages())
        WaitForDroppedSeries(series, steps);
    // The pair shows the series only when it forms a volume for its section views.
    CSegmentManager* manager = GetThreadSegmentManager();
    if (manager == nullptr)
        return;
    if (workspace::SeriesFormsSectionVolume(series))
        manager->ShowSeriesInView(target, series, false);
}

}

void CMultipleViewPane::OnThumbnailDropped(IFrameView* view)
{
    OnThumbnailDropped(view != nullptr ? workspace::SegmentViewOf(*view) : nullptr);
}

void CMultipleViewPane::OnThumbnailDropped(ISegmentView* view)
{
    if (view == nullptr)
        return;
    if (SelectView(FindView(view))) {
        CWnd* window = view->GetWnd();
        if (view->HasWindow() && window != nullptr && ::GetFocus() != window->GetSafeHwnd())
            window->SetFocus();
    }
    auto* holder = dynamic_cast<CMultipleViewPane*>(view->GetPane());
    if (holder == nullptr)
        holder = this;
    CFrameWnd* frame = holder->GetOwnerFrame();
    CSegment* segment = view->GetSegment();
    if (frame == nullptr || segment == nullptr)
        return;
    Global_C& state = Global_C::Instance();
    workspace::ThumbnailDropServices& drops = workspace::GetThumbnailDropServices();
    const std::unique_ptr<DragThumbItem> dragged = state.GetDragThumbItem();
    if (dragged) {
        if (const utility::intrusive_ptr<ThumbMPRObject> mpr = dragged->GetMPR()) {
            drops.OpenMPR(*frame, mpr);
            state.ClearDragData();
            return;
        }
    }
    // The item counts as one when it refers to an object of its own; a series thumbnail only
    // names its series.
    const DragThumbItem* item = dragged && dragged->GetType() != DragThumbItem::kNoObject ? dragged.get() : nullptr;
    const bool linkedPair = segment->IsLinkedPair();
    if (item != nullptr && !linkedPair) {
        switch (item->GetType()) {
        case DragThumbItem::kImage:
            drops.ShowImageInView(*frame, *view, item->GetImage(), 0, true);
            break;
        case DragThumbItem::kVirtualImage:
            drops.DisplayImage(*frame, *view, item->GetVirtualImage(), item->GetSeries());
            break;
        case DragThumbItem::kWaveform:
            if (drops.IsMainFrame(*frame))
                drops.OpenSeries(*frame, item->GetWaveform());
            break;
        case DragThumbItem::kKos: {
            const DropSeriesPtr series = item->GetSeries();
            // A selection dragged as a whole (by its caption or tab) names no series: its study is
            // the one dragged with it.
            const utility::intrusive_ptr<odm::IStudy> study =
                series ? series->GetStudy() : utility::intrusive_ptr<odm::IStudy>(state.GetDragStudy());
            drops.ShowSelectionInView(*frame, *view, item->GetKeyObjectSelection(), study, item->ToVirtualSlice());
            break;
        }
        default:
            break;
        }
        state.ClearDragData();
        return;
    }

    const DropSeriesPtr series = state.GetDragItemSeries();
    if (!series && item == nullptr) {
        const auto pairSeries = utility::dynamic_pointer_cast<odm::SeriesBase_C>(state.GetDragSeries());
        if (pairSeries)
            drops.ShowSelectionInView(*frame, *view, pairSeries, state.GetDragImage());
        state.ClearDragData();
        return;
    }
    if (linkedPair) {
        // The pair keeps the payload: its views may still take it.
        DropOnLinkedPair(*holder, *frame, *view, item, series);
        return;
    }

    // A series on a view of an ordinary segment.
    auto* fusion = dynamic_cast<IFusionView*>(view);
    if (fusion != nullptr && fusion->GetFusionChoiceFlag() && drops.IsMainFrame(*frame) &&
        drops.OnFusionSeriesDropped(*frame, series)) {
        state.ClearDragData();
        return;
    }
    CSegmentManager* manager = GetSegmentManager();
    if (manager != nullptr) {
        const DropSeriesPtr fused =
            fusion != nullptr && fusion->IsFusionView() ? fusion->GetFusionSettings().GetFusedSeries().series : nullptr;
        if (fused && fused != series && DropUidNumber(*fused) == DropUidNumber(*series))
            manager->ShowFusedSeriesInView(view, series);
        else
            manager->ShowSeriesInView(view, series, false);
    }
    state.ClearDragData();
}

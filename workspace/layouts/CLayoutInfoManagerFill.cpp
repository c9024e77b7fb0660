#include "workspace/layouts/CLayoutInfoManager.h"

#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/OpenStudies.h"
#include "studies/SeriesDict_C.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"
#include "workspace/areas/ApplicationMainFrame.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/neighbours/Fusion.h"
#include "workspace/neighbours/Views.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegment.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IFusionView.h"
#include "workspace/segments/IQuantitativeAnalysisView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/IViewContext.h"
#include "workspace/segments/IWaveformView.h"
#include "workspace/layouts/LayoutFillSeries.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// Images of this private class stand for objects that no view of a layout shows.
constexpr char kPrivateSopClassUid[] = "1.3.6.1.4.1.32473.1.13";

// A series a view can show: it has images and its first image is not of the private class.
bool IsFillableSeries(odm::SeriesBase_C& series)
{
    const utility::intrusive_ptr<odm::ImageList_C> images = series.GetImageList();
    if (!images || images->empty())
        return false;
    const utility::intrusive_ptr<odm::Image> first = images->GetFirst();
    return first && first->GetSopClassUid() != kPrivateSopClassUid;
}

// The next usable series from the front of the queue; every series taken leaves it. Null when
// the queue runs out.
SeriesPtr TakeFillableSeries(FillSeriesQueue& queue)
{
    while (!queue.empty()) {
        SeriesPtr series = std::move(queue.front());
        queue.pop_front();
        if (series && IsFillableSeries(*series))
            return series;
    }
    return nullptr;
}

// Views that show an analysis or a waveform take no series from a fill.
bool TakesFillSeries(const ISegmentView* view)
{
    return view != nullptr && dynamic_cast<const IQuantitativeAnalysisView*>(view) == nullptr &&
           dynamic_cast<const IWaveformView*>(view) == nullptr;
}

// A pinned view is occupied while its context holds an object; any other view while its pane's
// segment shows a series with images.
bool IsOccupied(const ISegmentView& view, const CMultipleViewPane& pane)
{
    if (view.IsPinned()) {
        const auto* context = dynamic_cast<const IViewContext*>(&view);
        return context != nullptr && context->GetCurrentImage() != nullptr;
    }
    const CSegment* segment = pane.GetSegment();
    if (segment == nullptr)
        return false;
    const SeriesPtr series = segment->GetSeries();
    if (!series)
        return false;
    const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
    return images && !images->empty();
}

// Tells the view in the cell that it became the active view's content, when it is a live
// window that receives notifications.
void NotifyShownInCell(const CMultipleViewPane& pane, std::int32_t cell)
{
    ISegmentView* view = pane.GetView(cell);
    if (view == nullptr || !view->HasWindow())
        return;
    auto* target = dynamic_cast<CNotificationTarget*>(view);
    if (target == nullptr)
        target = dynamic_cast<CNotificationTarget*>(view->GetWnd());
    if (target != nullptr)
        NotificationManagerHolder::Get().SendTo(*target,
                                                static_cast<std::uint32_t>(NotificationCode::ActiveViewChanged));
}

// The series' instance UID, under the series' lock; empty without a series.
std::string ReadSeriesKey(const SeriesPtr& series)
{
    if (!series)
        return {};
    std::lock_guard guard(series->GetLock());
    return series->GetSeriesUID();
}

}

FillSeriesQueue CollectSeriesForFill()
{
    FillSeriesQueue queue;
    // The container's sorted snapshot is in the thumbnail order already, and each study's
    // sorted list in display order: both are sorted by the sorts that stay in bounds for orders
    // that are not strict weak ones.
    const StudiesContainer_C::SnapshotPtr studies = OpenStudies().GetSortedStudies();
    if (!studies)
        return queue;
    for (const utility::intrusive_ptr<Study_C>& study : *studies) {
        if (!study)
            continue;
        for (const SeriesPtr& series : study->GetSeriesDict().GetSortedSeriesList(true))
            queue.push_back(series);
    }
    return queue;
}

bool CompareWorkingAreaPosition(const CWorkingAreaWnd* a, const CWorkingAreaWnd* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    RECT first{};
    RECT second{};
    a->GetWindowRect(&first);
    b->GetWindowRect(&second);
    if (first.bottom < second.top)
        return true;
    if (first.top >= second.bottom)
        return false;
    if (first.left == second.left)
        return first.top < second.top;
    return first.left < second.left;
}

void SortWorkingAreasForFill(std::vector<CWorkingAreaWnd*>& areas)
{
    for (std::size_t next = 1; next < areas.size(); ++next) {
        CWorkingAreaWnd* const area = areas[next];
        std::size_t place = next;
        while (place > 0 && CompareWorkingAreaPosition(area, areas[place - 1])) {
            areas[place] = areas[place - 1];
            --place;
        }
        areas[place] = area;
    }
}

void FillPanesWithSeries(const std::vector<CMultipleViewPane*>& panes, FillSeriesQueue queue)
{
    SeriesPtr pending;
    for (CMultipleViewPane* pane : panes) {
        if (pane == nullptr)
            continue;
        const std::int32_t cells = pane->GetColumns() * pane->GetRows();
        for (std::int32_t cell = 0; cell < cells; ++cell) {
            if (!pending)
                pending = TakeFillableSeries(queue);
            if (!pending)
                continue;
            ISegmentView* view = pane->GetView(cell);
            if (!TakesFillSeries(view) || IsOccupied(*view, *pane))
                continue;
            // A pinned view that shows nothing or refuses the series passes it on like any
            // other view: the series is used up only where it was shown.
            const std::int32_t shownCell = pane->FindView(view);
            const utility::intrusive_ptr<odm::ImageList_C> images = pending->GetImageList();
            const utility::intrusive_ptr<odm::Image> first = images ? images->GetFirst() : nullptr;
            if (!pane->ShowObjectInView(view, first, 0, false, true))
                continue;
            NotifyShownInCell(*pane, shownCell);
            pending.reset();
        }
    }
}

bool CLayoutInfoManager::FillLayoutWithSeries()
{
    auto* mainFrame = FindApplicationMainFrame();
    if (mainFrame == nullptr)
        return false;

    std::vector<IFrameWorkingArea*> frameAreas;
    mainFrame->GetWorkingAreas(frameAreas, true);
    std::vector<CWorkingAreaWnd*> areas = ToWorkingAreaWnds(frameAreas);
    SortWorkingAreasForFill(areas);
    std::vector<CMultipleViewPane*> panes;
    for (CWorkingAreaWnd* area : areas) {
        if (area == nullptr)
            continue;
        std::vector<CMultipleViewPane*> areaPanes;
        area->GetPanesInLayoutOrder(areaPanes);
        panes.insert(panes.end(), areaPanes.begin(), areaPanes.end());
    }
    FillPanesWithSeries(panes, CollectSeriesForFill());
    return true;
}

LayoutContent& CLayoutInfoManager::BuildLayoutSelection(LayoutContent& content, IFrameView& view, std::int32_t purpose)
{
    content = LayoutContent{};
    workspace::ViewServices& views = workspace::GetViewServices();
    ISegmentView* segmentView = views.AsSegmentView(view);
    if (segmentView == nullptr)
        return content;

    content.primary = views.GetVolumeSelectionForView(purpose, *segmentView);
    const auto* fusion = dynamic_cast<const IFusionView*>(segmentView);
    if (fusion != nullptr && fusion->IsFusionView() && workspace::GetFusionServices().IsFusionDisplayOn(*segmentView))
        return content;

    if (const CSegment* segment = segmentView->GetSegment()) {
        ImageData::ViewSettings settings;
        segment->GetViewSettingsOfView(settings, segmentView, false);
        content.viewSettings = ImageData::ViewSettings::CopyWithoutView(settings);
    }
    const workspace::ViewServices::SeriesKeyData data =
        views.GetDataForSeriesKey(*segmentView, ReadSeriesKey(content.primary.series));
    content.curvedPath = LayoutContent::CountedReference{data.first, data.firstKind};
    content.secondReference = LayoutContent::CountedReference{data.second, data.secondKind};
    return content;
}

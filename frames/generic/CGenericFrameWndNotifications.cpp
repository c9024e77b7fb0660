// The generic frame's notification handlers and its measurements list.
#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ToolWindowOpened.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <utility>
#include <vector>

namespace {

// The series a notification names in its first argument; the sender keeps it alive until every
// receiver has run.
utility::intrusive_ptr<odm::SeriesBase_C> NotifiedSeries(UINT_PTR argument)
{
    // The argument is read as odm::Series and only then cast down with a run-time check. A null
    // argument or a series of another kind gives an empty pointer, which the handlers pass on.
    auto* series = reinterpret_cast<odm::Series*>(argument);
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(utility::intrusive_ptr<odm::Series>(series));
}

}

const NotificationMap& CGenericFrameWnd::GenericNotificationMap()
{
    // The list has no stored length, so the end marker must remain the last entry.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CGenericFrameWnd::OnRepaintForSeries>(NotificationCode::MeasurementsChanged),
        NotificationEntry<&CGenericFrameWnd::OnToolWindowOpenedElsewhere>(NotificationCode::SingleDialogOpened),
        NotificationEntry<&CGenericFrameWnd::OnRegistrationsChanged>(NotificationCode::CorrelationsChanged),
        NotificationEntry<&CGenericFrameWnd::OnRegistrationsChanged>(NotificationCode::CorrelationEditEnded),
        NotificationEntry<&CGenericFrameWnd::OnSeriesChangedNotification>(NotificationCode::ObjectDisplayChanged),
        NotificationEntry<&CGenericFrameWnd::OnMeasurementsChanged>(NotificationCode::MeasurementListChanged),
        NotificationEntry<&CGenericFrameWnd::OnSeriesSplit>(NotificationCode::SeriesChanged),
        NotificationEntry<&CGenericFrameWnd::OnThumbnailOrderChanged>(NotificationCode::StudySortOrderChanged),
        NotificationEntry<&CGenericFrameWnd::OnThumbnailDisplayChanged>(NotificationCode::SeriesSortOrderChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

const NotificationMap& CGenericFrameWnd::GetNotificationMap() const
{
    return GenericNotificationMap();
}

// Goes through the cells of every pane. A null series means that the change concerns all of them,
// so each view is repainted; otherwise image views showing another series are left out.
void CGenericFrameWnd::OnRepaintForSeries(UINT_PTR series, UINT_PTR)
{
    const auto* named = reinterpret_cast<const odm::Series*>(series);
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    for (IFramePane* pane : panes) {
        for (IFrameView* view : pane->GetCellViews()) {
            // A cell without a view of the view base has nothing to repaint here.
            if (view == nullptr)
                continue;
            // Done before the series is compared, so the cached cell is marked stale even for a
            // view that is not repainted now.
            if (IFrameSegment* segment = view->GetFrameSegment())
                GetScreenSegmentServices().MarkCellCacheStale(*segment);
            // The filter applies to image views alone; other kinds of view are repainted whatever
            // series is named.
            if (named != nullptr && view->AsFrameImageView() != nullptr) {
                CViewContext* context = view->GetViewContext();
                const auto shown = context != nullptr ? context->GetCurrentSeries() : nullptr;
                // Without a context or a current series the pointer is null, which differs from
                // the named series, so the view is skipped.
                if (shown.get() != named)
                    continue;
            }
            view->Invalidate(false);
        }
    }
}

void CGenericFrameWnd::OnToolWindowOpenedElsewhere(UINT_PTR dialogId, UINT_PTR record)
{
    auto* opened = reinterpret_cast<frames::ToolWindowOpened*>(record);
    // The sender receives its own notification too; without this test a frame would close the list
    // it is about to show.
    if (opened == nullptr || opened->sender == this)
        return;
    if (dialogId == IDD_MEASUREMENTS_LIST) {
        ShowMeasurementsList(false);
    } else if (dialogId == IDD_REPORT_EDIT) {
        // The shared record carries the answer back: each frame that could not close its report
        // panes adds one to the count.
        if (!CloseReportPanesFor(frames::ReportReference(opened->report), opened))
            ++opened->notClosed;
    }
}

void CGenericFrameWnd::OnRegistrationsChanged(UINT_PTR flag, UINT_PTR)
{
    if (IFrameSegmentManager* manager = GetSegmentManager())
        manager->OnCorrelationsChanged(flag != 0);
}

void CGenericFrameWnd::OnSeriesChangedNotification(UINT_PTR series, UINT_PTR changeKind)
{
    OnSeriesChanged(NotifiedSeries(series), static_cast<int>(changeKind));
}

// Leaves measuring mode when the value ratio tool is selected but can no longer be started with
// the measurements that remain. Any other tool, or a view mode other than measuring, is left as it
// is.
void CGenericFrameWnd::OnMeasurementsChanged(UINT_PTR, UINT_PTR)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr || !frames::IsViewMode(GetViewMode(), frames::VM_MEASURE, true))
        return;
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    CMeasurementManager* manager = tools.GetMeasurementManager();
    if (manager == nullptr || tools.CanStartValueRatio(*manager) ||
        tools.GetCurrentTool(*manager) != frames::VALUE_RATIO)
        return;
    view->EndMeasuringMode();
}

void CGenericFrameWnd::OnSeriesSplit(UINT_PTR series, UINT_PTR)
{
    // Without a segment manager there are no selections to reapply.
    if (IFrameSegmentManager* manager = GetSegmentManager())
        manager->ReapplySelectionsOfSeries(NotifiedSeries(series));
}

void CGenericFrameWnd::OnThumbnailOrderChanged(UINT_PTR, UINT_PTR)
{
    for (CThumbnailPaletteWnd* palette : m_thumbnailsPalettes)
        GetThumbnailPaletteServices().Resort(*palette);
}

void CGenericFrameWnd::OnThumbnailDisplayChanged(UINT_PTR, UINT_PTR)
{
    for (CThumbnailPaletteWnd* palette : m_thumbnailsPalettes)
        GetThumbnailPaletteServices().RefreshBlocks(*palette);
}

// Showing first tells the other frames to close their list, then creates or reuses this frame's
// own; hiding destroys the window rather than keeping it hidden.
void CGenericFrameWnd::ShowMeasurementsList(bool show)
{
    MeasurementManagerServices& tools = GetMeasurementManagerServices();
    if (!show) {
        // The member is emptied before the window is destroyed, so a call arriving during the
        // destruction finds null and does not destroy it twice.
        if (CWnd* list = std::exchange(m_measurementsList, nullptr))
            tools.DestroyMeasurementsList(list);
        return;
    }
    // The record lives on the stack and only its address is passed on, so receivers may use it
    // during Send but must not keep it.
    frames::ToolWindowOpened opened;
    opened.sender = this;
    NotificationManagerHolder::Get().Send(NotificationCode::SingleDialogOpened,
                                          static_cast<UINT_PTR>(IDD_MEASUREMENTS_LIST),
                                          reinterpret_cast<UINT_PTR>(&opened));
    if (m_measurementsList == nullptr)
        m_measurementsList = tools.CreateMeasurementsList(*this, IDD_MEASUREMENTS_LIST);
    // Creation can fail and leave null; the next request then tries again.
    if (m_measurementsList != nullptr)
        m_measurementsList->ShowWindow(SW_SHOW);
}

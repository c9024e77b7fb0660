/*
 * Routes application notifications to the palette's handlers and keeps track of what the active
 * pane shows. A static map ties each code to a handler; codes it does not list are left to the
 * root map it is chained to. When the active view changes, the pane's content is described as a
 * record, stored in m_displayedSeries and compared with the previous one, so that the blocks
 * holding either are repainted. The other handlers refresh counts or redraw blocks, and most of
 * them can run before the palette has a window.
 */
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/DisplaySettingsApplied.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "presentation/keyobjects/CObjectSelectionImageSet.h"
#include "studies/StudyContainers.h"
#include "studies/Study_C.h"
#include "thumbnails/model/CThmbStudyInfo.h"
#include "views/image/CImageView.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/IWaveformView.h"

const NotificationMap& CThumbnailPaletteWnd::GetNotificationMap() const
{
    // Several codes share a handler, which therefore cannot tell from the call which of them
    // occurred. The table is static because the map below refers to it after this call has
    // returned.
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CThumbnailPaletteWnd::OnUpdateDisplayedSeries>(NotificationCode::ActiveViewChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnIdleUpdate>(NotificationCode::IdleUpdate),
        NotificationEntry<&CThumbnailPaletteWnd::OnOptionsChanged>(NotificationCode::OptionsChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnViewTextsChanged>(NotificationCode::ViewTextsChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnPresentationStatesChanged>(
            NotificationCode::PresentationStateObjectsChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnPresentationStatesChanged>(
            NotificationCode::PresentationStateImagesChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnPresentationStatesChanged>(NotificationCode::ModalityPresetsChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnReportsChanged>(NotificationCode::ReportsChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnMeasurementsChanged>(NotificationCode::MeasurementListChanged),
        NotificationEntry<&CThumbnailPaletteWnd::OnSeriesDisplayApplied>(NotificationCode::SeriesOpened),
        NotificationEntry<&CThumbnailPaletteWnd::OnMeasurementsChanged>(NotificationCode::MeasuredValuesChanged),
        kEndOfNotificationMap,
    };
    // Built once, on the first call, and shared by all palettes.
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

namespace {

using RecordPtr = CThumbnailPaletteWnd::RecordPtr;
using StudyPtr = CThumbnailPaletteWnd::StudyPtr;

// A null series gives a null study, so callers can describe a segment that has no series.
StudyPtr StudyOfSeries(const CThumbnailPaletteWnd::SeriesPtr& series)
{
    if (series == nullptr)
        return nullptr;
    return utility::downcast<Study_C>(series->GetStudy());
}

// The record of what `pane` shows: the key object selection of its segment, else the series of
// its image view's current image (the segment's series when the view has none), else the study
// of a waveform view's waveform; null for anything else.
RecordPtr DescribeShownRecord(IFramePane& pane)
{
    auto* segment = dynamic_cast<CSegment*>(pane.GetFrameSegment());
    if (segment != nullptr) {
        // A segment whose set is of another type, or holds no selection, falls through to the view
        // tests. This test comes before the view is fetched, so a key object selection is
        // described even when the pane has no selected view.
        if (auto* set = dynamic_cast<presentation::CObjectSelectionImageSet*>(segment->GetObjectSelectionImageSet())) {
            if (utility::intrusive_ptr<kos::ObjectSelection> selection = set->GetSelection()) {
                RecordPtr record(new CThumbGridInfo(StudyOfSeries(segment->GetSeries()), CThumbGridInfo::kKeyObjectGrid,
                                                    CThumbGridInfo::kNoSubKind));
                record->SetKeyObjectSelection(std::move(selection));
                return record;
            }
        }
    }
    IFrameView* view = pane.GetSelectedCellView();
    if (view == nullptr)
        return nullptr;
    if (auto* imageView = dynamic_cast<CImageView*>(view)) {
        CThumbnailPaletteWnd::SeriesPtr series;
        // The current image decides, not the segment: if it belongs to another series than the
        // segment's, the record names the image's series.
        if (const utility::intrusive_ptr<odm::Image> image = imageView->GetCurrentImage())
            series = utility::downcast<odm::SeriesBase_C>(image->GetSeries());
        else if (segment != nullptr)
            series = segment->GetSeries();
        if (series == nullptr)
            return nullptr;
        // The study is taken from the series here, before the series is moved into the record
        // below; after the move the pointer would be empty.
        RecordPtr record(
            new CThumbGridInfo(StudyOfSeries(series), CThumbGridInfo::kSeriesGrid, CThumbGridInfo::kNoSubKind));
        record->SetSeries(std::move(series));
        return record;
    }
    if (auto* waveformView = dynamic_cast<IWaveformView*>(view)) {
        // A waveform view that has nothing loaded counts as showing nothing.
        if (waveformView->GetWaveForm() == nullptr)
            return nullptr;
        return RecordPtr(new CThumbGridInfo(view->GetWaveformViewStudy(), CThumbGridInfo::kWaveformsGrid,
                                            CThumbGridInfo::kNoSubKind));
    }
    return nullptr;
}
}

// Updates m_displayedSeries and repaints what depends on it. Without a frame or an active pane it
// returns early and the last record stays in place.
void CThumbnailPaletteWnd::OnUpdateDisplayedSeries(UINT_PTR, UINT_PTR)
{
    IFramePane* pane = m_frame != nullptr ? m_frame->GetActivePane() : nullptr;
    if (pane == nullptr)
        return;
    // The old record is kept until the end of the method, because the blocks that showed it must
    // be repainted too, to remove their mark.
    const RecordPtr previous = std::move(m_displayedSeries);
    m_displayedSeries = DescribeShownRecord(*pane);
    const RecordPtr& shown = m_displayedSeries;

    // With nothing shown before or now, the grids of all blocks are redrawn; with an unchanged
    // record, just that record's grids.
    if (shown == previous) {
        for (CThmbStudyInfo* block : m_blocks) {
            if (shown == nullptr)
                block->RedrawGrids(nullptr);
            else if (block->HasGridFor(shown))
                block->RedrawGrids(shown);
        }
        return;
    }
    for (CThmbStudyInfo* block : m_blocks) {
        // The strip marks its selected tab while that tab holds the shown record, the key-object
        // tab included; it repaints by the same test for the new and the old record.
        if ((block->m_tabs.SelectedTabHolds(shown) || block->m_tabs.SelectedTabHolds(previous)) &&
            block->m_tabs.m_hWnd != nullptr)
            block->m_tabs.Invalidate(FALSE);
        // Both records are tested: moving from a series in one block to a series in another
        // repaints the grids of the two blocks and leaves the rest alone.
        if (block->HasGridFor(shown) || block->HasGridFor(previous))
            block->RedrawGrids(nullptr);
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CThumbnailPaletteWnd::OnReportsChanged(UINT_PTR, UINT_PTR)
{
    // The counts are refreshed even without a window, so they are right when it is created. A
    // block without a study counts zero.
    for (CThmbStudyInfo* block : m_blocks)
        block->m_reportsCount = block->m_study != nullptr ? block->m_study->GetReports().GetMammoCADReportCount() : 0;
    InvalidateFrom(0);
    if (m_hWnd != nullptr)
        Invalidate();
}

void CThumbnailPaletteWnd::OnIdleUpdate(UINT_PTR, UINT_PTR)
{
    ApplyPendingUpdates();
}

void CThumbnailPaletteWnd::OnOptionsChanged(UINT_PTR, UINT_PTR)
{
    // The thumbnail bitmap cache is emptied here once the palette keeps one.
    RedrawAllBlocks();
}

void CThumbnailPaletteWnd::OnViewTextsChanged(UINT_PTR, UINT_PTR)
{
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    for (CThmbStudyInfo* block : m_blocks)
        block->RedrawAll();
}

void CThumbnailPaletteWnd::OnPresentationStatesChanged(UINT_PTR, UINT_PTR)
{
    RedrawAllBlocks();
}

void CThumbnailPaletteWnd::OnSeriesDisplayApplied(UINT_PTR first, UINT_PTR)
{
    // The notification's first value is a pointer to the applied settings, and null is tolerated.
    const auto* applied = reinterpret_cast<const frames::DisplaySettingsApplied*>(first);
    if (applied == nullptr)
        return;
    SeriesPtr series = applied->series;
    // When an image is given, its series replaces the one named in the settings, even if that
    // leaves none, in which case nothing is redrawn.
    if (applied->image != nullptr)
        series = utility::downcast<odm::SeriesBase_C>(applied->image->GetSeries());
    if (series != nullptr)
        RedrawSeries(series);
}

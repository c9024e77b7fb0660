// What a frame lets go of when studies close, and its reactions to changed series and open
// studies.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/FrameDialogList.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/FrameKeys.h"
#include "settings/ViewKindSettings.h"

#include <utility>
#include <vector>

namespace {

constexpr int kEmbeddedAreaKind = 2;
constexpr UINT_PTR kViewTextsSwitch = 1005;

// The first view of one of the area's panes that shows a linked pair (of the study, when a UID is
// given); null when none does.
IFrameView* FirstLinkedPairView(IFrameWorkingArea& area, const std::string& studyInstanceUid)
{
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    std::vector<IFramePane*> panes;
    area.GetPanes(panes);
    for (IFramePane* pane : panes) {
        // Only the first cell stands for the pane; a linked pair in a later cell is not looked
        // for.
        IFrameView* view = pane != nullptr ? pane->GetCellView(0) : nullptr;
        IFrameSegment* segment = view != nullptr ? view->GetFrameSegment() : nullptr;
        if (segment == nullptr || !segments.IsLinkedPair(*segment))
            continue;
        // An empty UID accepts the first linked pair of any study.
        if (studyInstanceUid.empty() || segment->ContainsStudy(studyInstanceUid))
            return view;
    }
    return nullptr;
}

}

// Lets go of the study in a fixed order: embedded areas showing it as a linked pair, the segment
// manager, the panes, the dialogs and report panes, and last the thumbnails palettes.
void CGenericFrameWnd::OnBeforeCloseStudy(const std::string& studyInstanceUid)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    std::vector<IFrameWorkingArea*> workingAreas;
    GetWorkingAreas(workingAreas, true);
    for (IFrameWorkingArea* area : workingAreas) {
        if (area == nullptr || area->GetHostMode() != kEmbeddedAreaKind)
            continue;
        // At most one embedded area is closed for each working area, the one found through its
        // first matching view.
        if (IFrameView* view = FirstLinkedPairView(*area, studyInstanceUid))
            areas.CloseEmbeddedWorkingArea(*view);
    }

    if (m_segmentManager != nullptr)
        m_segmentManager->OnStudyClosing(studyInstanceUid);
    // The panes are listed only now, after the embedded areas have closed, so the list describes
    // what is left and not what was there before.
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    for (IFramePane* pane : panes) {
        if (pane != nullptr)
            pane->ReleaseStudy(studyInstanceUid);
    }

    CloseStudyWindows(studyInstanceUid);

    ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
    for (CThumbnailPaletteWnd* palette : m_thumbnailsPalettes)
        palettes.RemoveStudy(*palette, studyInstanceUid);
}

void CGenericFrameWnd::OnAfterCloseStudy(const std::string&)
{
    // A null view sends the mode to the frame itself. Mode 0 is the value ToggleViewMode uses for
    // switching a tool off, so no tool stays chosen after the close.
    SetViewMode(nullptr, 0);
    UpdateMainToolBar();
    // The setting is read afresh and sent as 1 or 0, so receivers get the current state of the
    // view texts and not a change relative to an earlier one.
    const bool textsVisible = Settings::GetTextsVisibile(this, Settings::TouchMode::OwnKeys);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, kViewTextsSwitch, textsVisible ? 1 : 0);
}

void CGenericFrameWnd::OnSeriesChanged(const SeriesPtr& series, int)
{
    // The series may be null, as it is when OnOpenStudiesChanged calls; the segment manager then
    // receives a null pointer.
    if (m_segmentManager != nullptr)
        m_segmentManager->RefreshSegmentsShowingSeries(series.get());
}

void CGenericFrameWnd::OnOpenStudiesChanged(const StudiesContentChanges&, bool)
{
    // A change of the open studies names no single series, hence the null one. The number passed
    // with it is ignored by the implementation here.
    OnSeriesChanged(nullptr, 1);
    UpdateMainToolBar();
}

void CGenericFrameWnd::CloseToolWindows()
{
    ShowMeasurementsList(false);
    CloseStudyWindows({});
}

void CGenericFrameWnd::CloseStudyWindows(const std::string& studyInstanceUid)
{
    // The dialogs leave the shared list before the report panes close, so whatever runs during
    // that closing no longer finds them there. They are destroyed last, from this local vector.
    std::vector<frames::FrameDialog> dialogs =
        frames::FrameDialogList::Instance().TakeDialogsOf(this, studyInstanceUid);
    CloseReportPanesOfStudy(studyInstanceUid);
    // A dialog unregisters itself while it goes, which takes the list's lock: the lock was
    // released when the dialogs were taken out.
    frames::DestroyFrameDialogs(std::move(dialogs));
}

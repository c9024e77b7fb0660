// What a frame lets go of when studies close, and its reactions to changed series and open
// studies.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/FrameDialogList.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameView.h"
#include "settings/FrameKeys.h"
#include "settings/ViewKindSettings.h"

#include <utility>
#include <vector>

namespace {

constexpr int kEmbeddedAreaKind = 2;
constexpr UINT_PTR kViewTextsSwitch = 1005;

// The first view of one of the area's panes that shows a linked pair (of the study, when a UID is
// given); null when none does.
IFrameView* FirstLinkedPairView(CWorkingAreaWnd& area, const std::string& studyInstanceUid)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    std::vector<CMultipleViewPane*> panes;
    areas.GetPanes(area, panes);
    for (CMultipleViewPane* pane : panes) {
        IFrameView* view = pane != nullptr ? areas.GetView(*pane, 0) : nullptr;
        CSegment* segment = view != nullptr ? view->GetFrameSegment() : nullptr;
        if (segment == nullptr || !segments.IsLinkedPair(*segment))
            continue;
        if (studyInstanceUid.empty() || segments.ShowsStudy(*segment, studyInstanceUid))
            return view;
    }
    return nullptr;
}

}

void CGenericFrameWnd::OnBeforeCloseStudy(const std::string& studyInstanceUid)
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    std::vector<CWorkingAreaWnd*> workingAreas;
    GetWorkingAreas(workingAreas, true);
    for (CWorkingAreaWnd* area : workingAreas) {
        if (area == nullptr || areas.GetAreaKind(*area) != kEmbeddedAreaKind)
            continue;
        if (IFrameView* view = FirstLinkedPairView(*area, studyInstanceUid))
            (void)areas.CloseEmbeddedWorkingArea(*view);
    }

    if (m_segmentManager != nullptr)
        GetScreenSegmentServices().ReleaseStudy(*m_segmentManager, studyInstanceUid);
    std::vector<CMultipleViewPane*> panes;
    GetPanes(panes);
    for (CMultipleViewPane* pane : panes) {
        if (pane != nullptr)
            areas.ReleaseStudy(*pane, studyInstanceUid);
    }

    CloseStudyWindows(studyInstanceUid);

    ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
    for (CThumbnailPaletteWnd* palette : m_thumbnailsPalettes)
        palettes.RemoveStudy(*palette, studyInstanceUid);
}

void CGenericFrameWnd::OnAfterCloseStudy(const std::string&)
{
    SetViewMode(nullptr, 0);
    UpdateMainToolBar();
    const bool textsVisible = Settings::GetTextsVisibile(this, Settings::TouchMode::OwnKeys);
    (void)NotificationManagerHolder::Get().Send(NotificationCode::ViewOptionChanged, kViewTextsSwitch,
                                                textsVisible ? 1 : 0);
}

void CGenericFrameWnd::OnSeriesChanged(const SeriesPtr& series, int)
{
    if (m_segmentManager != nullptr)
        GetScreenSegmentServices().RefreshSegmentsShowing(*m_segmentManager, series);
}

void CGenericFrameWnd::OnOpenStudiesChanged(const StudiesContentChanges&, bool)
{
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
    std::vector<frames::FrameDialog> dialogs =
        frames::FrameDialogList::Instance().TakeDialogsOf(this, studyInstanceUid);
    CloseReportPanesOfStudy(studyInstanceUid);
    // A dialog unregisters itself while it goes, which takes the list's lock: the lock was
    // released when the dialogs were taken out.
    frames::DestroyFrameDialogs(std::move(dialogs));
}

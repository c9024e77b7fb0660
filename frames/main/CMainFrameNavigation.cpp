// Moving the active view through what it shows: the first or last image of its segment, one
// image back or forward, the previous or next series of its study, the first series of the
// previous or next open study, and the dimension rows and the split dimension of its working
// area. The lists of series and studies to step through are built anew for every command and
// every update, so studies that load or close meanwhile never leave a stale target behind.
#include "frames/main/CMainFrame.h"
#include "frames/main/SeriesNavigation.h"
#include "frames/main/ViewSeriesObject.h"

#include "app/core/CQuenryApp.h"
#include "app/state/Global_C.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CCmdUI.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using frames::NavigableSeriesOfStudy;
using frames::NavigationStudyOf;
using frames::NeighbourInCycle;
using NavigationSeriesPtr = CMainFrame::SeriesPtr;
using NavigationStudyPtr = CMainFrame::StudyPtr;

// The series the view stands in: what its view context shows, where a derived image stands for
// the series it was computed from, else the series of its segment; null for neither.
NavigationSeriesPtr NavigationSeriesOf(IFrameView* view)
{
    return frames::GetViewSeriesObject(view, true);
}

// The segment the image commands step: the manager's active segment, or null.
IFrameSegment* ActiveNavigationSegment(CGenericFrameWnd& frame)
{
    IFrameSegmentManager* manager = frame.GetSegmentManager();
    return manager != nullptr ? manager->GetActiveSegment() : nullptr;
}

// The working area of the frame's active pane, or null.
IFrameWorkingArea* ActivePaneWorkingArea(CGenericFrameWnd& frame)
{
    IFramePane* pane = frame.GetActivePane();
    return pane != nullptr ? pane->GetFrameWorkingArea() : nullptr;
}

// Whether a study is open and the active view's segment can step one image that way.
bool ActiveViewCanScroll(CGenericFrameWnd& frame, bool backwards)
{
    if (!CQuenryApp::HasOpenStudies(true))
        return false;
    IFrameView* view = frame.GetActiveView();
    IFrameSegment* segment = view != nullptr ? view->GetFrameSegment() : nullptr;
    return segment != nullptr && segment->CanScroll(*view, backwards);
}

void EnableIf(CCmdUI* cmdUI, bool enabled)
{
    cmdUI->Enable(enabled ? TRUE : FALSE);
}

}

// --- The lists stepped through ------------------------------------------------------------------

std::vector<CMainFrame::SeriesPtr> CMainFrame::GetNavigableSeries()
{
    IFrameView* view = GetActiveView();
    const NavigationStudyPtr study = NavigationStudyOf(NavigationSeriesOf(view));
    return study ? NavigableSeriesOfStudy(*study) : std::vector<SeriesPtr>{};
}

std::vector<CMainFrame::StudyPtr> CMainFrame::GetNavigableStudies()
{
    return frames::NavigableStudies();
}

// --- Image steps --------------------------------------------------------------------------------

void CMainFrame::OnImageFirst()
{
    if (IFrameSegment* segment = ActiveNavigationSegment(*this))
        segment->ScrollToStart();
}

void CMainFrame::OnImageLast()
{
    if (IFrameSegment* segment = ActiveNavigationSegment(*this))
        segment->ScrollToEnd();
}

void CMainFrame::OnUpdateImageFirst(CCmdUI* cmdUI)
{
    IFrameSegment* segment = ActiveNavigationSegment(*this);
    EnableIf(cmdUI, segment != nullptr && segment->CanScrollBack());
}

void CMainFrame::OnUpdateImageLast(CCmdUI* cmdUI)
{
    IFrameSegment* segment = ActiveNavigationSegment(*this);
    EnableIf(cmdUI, segment != nullptr && segment->CanScrollForward());
}

void CMainFrame::OnImagesPrevious()
{
    ScrollImages(-1, 0, 1);
}

void CMainFrame::OnImagesNext()
{
    ScrollImages(+1, 0, 1);
}

void CMainFrame::OnUpdateImagesPrevious(CCmdUI* cmdUI)
{
    EnableIf(cmdUI, ActiveViewCanScroll(*this, true));
}

void CMainFrame::OnUpdateImagesNext(CCmdUI* cmdUI)
{
    EnableIf(cmdUI, ActiveViewCanScroll(*this, false));
}

// --- Series and study steps ---------------------------------------------------------------------

void CMainFrame::StepSeries(bool forwards)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    const SeriesPtr current = NavigationSeriesOf(view);
    if (!current)
        return;
    const std::vector<SeriesPtr> navigable = GetNavigableSeries();
    if (navigable.size() < 2)
        return;
    // A series with derived images is in no list, so showing one leaves the steps without effect.
    const SeriesPtr target = NeighbourInCycle(navigable, current, forwards);
    IFrameSegmentManager* manager = GetSegmentManager();
    if (target && manager != nullptr)
        manager->ShowSeriesInView(*view, target, false);
}

void CMainFrame::StepStudy(bool forwards)
{
    const std::vector<StudyPtr> navigable = GetNavigableStudies();
    if (navigable.size() < 2)
        return;
    IFrameView* view = GetActiveView();
    if (view == nullptr)
        return;
    const StudyPtr study = NavigationStudyOf(NavigationSeriesOf(view));
    if (!study)
        return;
    const StudyPtr target = NeighbourInCycle(navigable, study, forwards);
    if (!target)
        return;
    // Both directions land on the first series of the target study, never on its last.
    const std::vector<SeriesPtr> series = NavigableSeriesOfStudy(*target);
    IFrameSegmentManager* manager = GetSegmentManager();
    if (!series.empty() && manager != nullptr)
        manager->ShowSeriesInView(*view, series.front(), false);
}

void CMainFrame::OnImagesPreviousSeries()
{
    StepSeries(false);
}

void CMainFrame::OnImagesNextSeries()
{
    StepSeries(true);
}

void CMainFrame::OnUpdateSeriesStep(CCmdUI* cmdUI)
{
    IFrameView* view = GetActiveView();
    const StudyPtr study = NavigationStudyOf(NavigationSeriesOf(view));
    EnableIf(cmdUI, study && study->GetSeriesDict().GetSeriesCount(true) > 1);
}

void CMainFrame::OnImagesPreviousStudy()
{
    StepStudy(false);
}

void CMainFrame::OnImagesNextStudy()
{
    StepStudy(true);
}

void CMainFrame::OnUpdateStudyStep(CCmdUI* cmdUI)
{
    // Without an active view there is nothing to step, however many studies are open.
    EnableIf(cmdUI, GetActiveView() != nullptr && GetNavigableStudies().size() >= 2);
}

// --- Dimensions ---------------------------------------------------------------------------------

void CMainFrame::OnDimensionPreviousRow()
{
    if (IFrameWorkingArea* area = ActivePaneWorkingArea(*this))
        area->ScrollDimensionRows(-1);
}

void CMainFrame::OnDimensionNextRow()
{
    if (IFrameWorkingArea* area = ActivePaneWorkingArea(*this))
        area->ScrollDimensionRows(+1);
}

void CMainFrame::OnUpdateDimensionRows(CCmdUI* cmdUI)
{
    IFrameWorkingArea* area = ActivePaneWorkingArea(*this);
    EnableIf(cmdUI, area != nullptr && area->HasDimensionRowsToScroll());
}

void CMainFrame::OnDimensionCyclicSwitch()
{
    if (IFrameWorkingArea* area = ActivePaneWorkingArea(*this))
        area->CycleSplitDimension();
}

void CMainFrame::OnUpdateDimensionCyclicSwitch(CCmdUI* cmdUI)
{
    IFrameWorkingArea* area = ActivePaneWorkingArea(*this);
    EnableIf(cmdUI, area != nullptr && area->CanCycleSplitDimension());
}

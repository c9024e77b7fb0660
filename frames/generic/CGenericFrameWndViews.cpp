// The frame's view, pane and series services: its working areas and panes, the active pane,
// view and study, showing a series or a measurement, the view mode, inversion and scrolling.
#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/CViewContext.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/MeasurementObjects.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "settings/GeneralSwitchSettings.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"
#include "studies/OnDemandLoad.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using SeriesPtr = CGenericFrameWnd::SeriesPtr;
using StudyPtr = CGenericFrameWnd::StudyPtr;

// Measurement kinds.
constexpr int kImageMeasurement = 0;
constexpr int kPlaneMeasurement = 1;
// The purpose CanDisplaySeries is asked for while a measurement is shown.
constexpr int kShowMeasurementPurpose = 11;
// Embedded working-area kinds.
constexpr int kViewsManualRegistrationArea = 2;
constexpr int kWaveformArea = 5;
// The image selection mode in which a series is shown as a volume.
constexpr int kVolumeSelectionMode = 19;

// Leaving the active measuring mode for the plain one while this tool draws in the active view
// leaves marks behind that only a repaint removes.
constexpr int kRepaintedMeasurementTool = 2;

// Whether the view is one of the curved-reformation views (all flags of either kind set).
bool IsCurvedReformationView(IFrameView& view)
{
    const std::uint32_t kind = view.GetViewType();
    return frames::HasViewTypeBits(kind, frames::ViewType::CurvedReformation) ||
           frames::HasViewTypeBits(kind, frames::ViewType::CprTransversal);
}

void ShowFrameMessage(CWnd& frame, UINT textId, UINT style)
{
    const std::wstring text = LoadStringText(textId);
    MessageBoxW(frame.GetSafeHwnd(), text.c_str(), nullptr, style);
}

// The series the view shows as a view of series objects, or null.
SeriesPtr SeriesShownIn(IFrameView& view)
{
    // Null covers three cases: no view context, no current series, and a current series of another
    // class. GetActiveSeriesView and GetCurrentStudy both rely on this to tell whether a view
    // shows a series.
    CViewContext* context = view.GetViewContext();
    return context != nullptr ? utility::dynamic_pointer_cast<odm::SeriesBase_C>(context->GetCurrentSeries()) : nullptr;
}

// The application's main window as a frame, or null.
CGenericFrameWnd* GetApplicationMainFrame()
{
    CWinApp* application = AfxGetApp();
    return application != nullptr ? dynamic_cast<CGenericFrameWnd*>(application->m_pMainWnd) : nullptr;
}

// The placeholders the series still waits for.
std::size_t MissingImageCount(odm::SeriesBase_C& series)
{
    // A missing list counts as 0, which the callers read as nothing left to load.
    const auto placeholders = series.GetVirtualImages(false);
    return placeholders ? placeholders->size() : 0;
}

// Loads the placeholders of a plane measurement's series while a progress window watches.
class MeasurementImagesLoader final : public CWorkerThread {
public:
    // The worker holds its own reference to the series, so the series lives at least as long as
    // the loader.
    MeasurementImagesLoader(SeriesPtr series, HWND owner) : CWorkerThread(nullptr, owner), m_series(std::move(series))
    {
        // Waited for and deleted by its creator.
        deleteAfterWait = false;
    }

    // Meant to be read after the wait for the worker, to tell a finished load from one that was
    // given up.
    bool WasCancelled() const { return cancelRequested.load(); }

    // Requests the images of the whole series once and then only watches the number of
    // placeholders fall. The loop ends when none is left or when a cancel is seen.
    std::intptr_t Work() override
    {
        const auto total = static_cast<std::int32_t>(MissingImageCount(*m_series));
        progressMaximum.store(total);
        progressPosition.store(0);
        OnDemandLoad::Image::detail::Task request =
            OnDemandLoad::LoadImagesOfSeries(m_series, nullptr, OnDemandLoad::PriorityTop);
        for (;;) {
            const auto missing = static_cast<std::int32_t>(MissingImageCount(*m_series));
            // Progress is what has gone from the starting count: with 40 placeholders at the start
            // and 15 still missing, the position is 25 of 40.
            progressPosition.store(total - missing);
            if (missing == 0)
                break;
            // Looked at after the completeness test, so a cancel that arrives with the last image
            // no longer waits for the request. The flag stays set all the same, and
            // ShowMeasurement still stops.
            if (cancelRequested.load()) {
                OnDemandLoad::WaitForImage(request);
                break;
            }
            // The placeholders are counted ten times a second at most, which also bounds how long
            // a cancel goes unnoticed between two rounds.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return 0;
    }

private:
    SeriesPtr m_series;
};

// What the search of a measurement's images found.
struct MeasurementImages {
    std::vector<utility::intrusive_ptr<odm::Image>> images;
    SeriesPtr series;
    bool allFound = true;
};

// Collects, under the measurement's container lock, what must be present before it can be shown. A
// plane measurement needs a series; the other kinds need an image for each UID they refer to.
MeasurementImages FindMeasurementImages(CMeasurement& measurement)
{
    MeasurementObjectServices& measurements = GetMeasurementObjectServices();
    MeasurementImages found;
    const int kind = measurements.GetKind(measurement);
    measurements.RunUnderContainerLock(measurement, [&] {
        // When the first group already names a series, the UID loop below stops in its first round
        // and the image list stays empty. Without one, the first image found supplies the series
        // and the next round stops.
        if (kind == kPlaneMeasurement)
            found.series = measurements.GetGroupSeries(measurement, 0);
        // Leaves only the lambda. The result then has no images but allFound is still true, so the
        // caller neither reports a failure nor loads anything.
        if (measurements.HasAllGroupImageLists(measurement))
            return;
        const utility::intrusive_ptr<Study_C> study = measurements.GetStudy(measurement);
        // The second branch only names the type of the list inside decltype, which evaluates
        // nothing, so a null study is not dereferenced. The list is then empty, and the first UID
        // looked up clears allFound.
        const auto seriesList = study ? study->GetSeriesDict().GetSeriesList(false)
                                      : decltype(study->GetSeriesDict().GetSeriesList(false)){};
        for (const std::string& uid : measurements.GetReferencedUIDs(measurement)) {
            if (kind == kPlaneMeasurement && found.series)
                break;
            utility::intrusive_ptr<odm::Image> image;
            for (const SeriesPtr& series : seriesList) {
                // The first series of the study that holds the UID wins, and the first such series
                // is also kept as the series of the measurement.
                if (series && (image = series->FindImage(uid, -1))) {
                    if (!found.series)
                        found.series = series;
                    break;
                }
            }
            if (!image) {
                // One missing image settles the answer. Images found before it stay in the list,
                // but ShowMeasurement gives up for the kinds that need them all.
                found.allFound = false;
                break;
            }
            found.images.push_back(image);
        }
    });
    return found;
}

}

void CGenericFrameWnd::InvertActiveView()
{
    // Asking for a series lets the segment offer another view when the selected one shows none, so
    // the inverted view need not be the active one.
    IFrameView* view = GetActiveSeriesView(true);
    if (view == nullptr)
        return;
    view->SetInvert(!view->IsInverted(), true);
    view->RedrawView();
}

// Replaces the caller's list with at most one area. The pointers are borrowed: the frame keeps
// ownership of its working area.
void CGenericFrameWnd::GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool)
{
    areas.clear();
    if (m_workingArea != nullptr)
        areas.push_back(m_workingArea.get());
}

int CGenericFrameWnd::GetWorkingAreaCount(bool)
{
    return m_workingArea != nullptr ? 1 : 0;
}

IFrameView* CGenericFrameWnd::GetActiveView()
{
    IFramePane* pane = GetActivePane();
    return pane != nullptr ? pane->GetSelectedCellView() : nullptr;
}

IFrameView* CGenericFrameWnd::GetCommandTargetView()
{
    // The target of a context menu has priority over the active view, so a command from the menu
    // does not depend on which view is selected.
    if (IFrameView* view = GetWorkingAreaServices().GetContextMenuTargetView())
        return view;
    return GetActiveView();
}

IFramePane* CGenericFrameWnd::GetActivePane()
{
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        // The first area with a selection decides. OnViewActivated keeps the selection to one
        // pane, so the order of the panes normally does not matter.
        if (IFramePane* pane = area != nullptr ? area->FindPaneWithSelection() : nullptr)
            return pane;
    }
    return nullptr;
}

void CGenericFrameWnd::GetPanes(std::vector<IFramePane*>& panes)
{
    // Cleared before the areas are asked, so a frame without a working area gives an empty list
    // and not the caller's old contents.
    panes.clear();
    std::vector<IFrameWorkingArea*> areas;
    GetWorkingAreas(areas, true);
    for (IFrameWorkingArea* area : areas) {
        if (area != nullptr)
            area->GetPanes(panes);
    }
}

// Without seriesRequired the active view is returned as it is, even when it shows nothing. With
// it, a view without a series is replaced by the one its segment offers, or by null when it has no
// segment.
IFrameView* CGenericFrameWnd::GetActiveSeriesView(bool seriesRequired)
{
    IFrameView* view = GetActiveView();
    if (view == nullptr || !seriesRequired || SeriesShownIn(*view))
        return view;
    IFrameSegment* segment = view->GetFrameSegment();
    return segment != nullptr ? GetScreenSegmentServices().GetViewAtOrAfter(*segment) : nullptr;
}

CGenericFrameWnd::StudyPtr CGenericFrameWnd::GetCurrentStudy()
{
    if (IFrameView* view = GetActiveSeriesView(true)) {
        // Once the view shows a series, that series alone decides: if its study is not a Study_C
        // the result is null, and the open studies are not consulted.
        if (const SeriesPtr series = SeriesShownIn(*view))
            return utility::dynamic_pointer_cast<Study_C>(series->GetStudy());
    }
    const auto studies = Global_C::Instance().GetOpenStudies().GetStudies();
    // A single open study is unambiguous even with no series shown. With two or more there is no
    // basis for a choice, so the result is null.
    if (studies && studies->size() == 1)
        return *studies->begin();
    return nullptr;
}

int CGenericFrameWnd::ValidateZoomMode(int mode)
{
    return mode;
}

void CGenericFrameWnd::OnViewActivated(IFrameView* view)
{
    IFramePane* activated = view != nullptr ? view->GetFramePane() : nullptr;
    if (activated == nullptr)
        return;
    std::vector<IFramePane*> panes;
    GetPanes(panes);
    // A view whose pane is not among this frame's panes must not take away the selection here.
    if (std::find(panes.begin(), panes.end(), activated) == panes.end())
        return;
    for (IFramePane* pane : panes) {
        // Clears the selection in the other panes with index -1, which leaves
        // FindPaneWithSelection one pane to find. Panes without a selection are not touched.
        if (pane != activated && pane->GetSelectedCellView() != nullptr)
            pane->SelectView(-1);
    }
}

void CGenericFrameWnd::OnViewImageChanged(IFrameView* view)
{
    SyncLinkedViewsImage(view != nullptr ? view->AsFrameImageView() : nullptr);
}

// Carries the cine state of one view over to the views linked with it. The state is copied first;
// then a running cine is registered with the threads, while a standing one is suspended and set to
// the same frame.
void CGenericFrameWnd::SyncLinkedViewsDisplay(IFrameImageView* view)
{
    IFrameView* base = view != nullptr ? view->AsFrameView() : nullptr;
    if (!HasLinkedSeries(base))
        return;
    // Read once before the loop, so every linked view is treated alike even if the cine changes
    // state meanwhile.
    const bool running = view->IsCineRunning();
    for (IFrameImageView* linked : GetLinkedViews(base)) {
        linked->CopyCineState(*view);
        if (running) {
            linked->RegisterWithCineThreads();
        } else {
            linked->SuspendCine(false);
            // Set after the suspension, so the linked view comes to rest on the source's frame.
            linked->SetFrameNumber(view->GetFrameNumber());
        }
    }
}

// Switches the mode and tells those who depend on it: repaint of the active view, stored mode,
// notification, tools handler, point selection, cursor. The result is that of the cursor refresh
// when there is an active view, else FALSE.
BOOL CGenericFrameWnd::SetFrameViewMode(int mode)
{
    const int old = m_viewMode;
    // An unchanged mode sends no notification. The mode itself is the result, so 0 comes back as
    // FALSE and other modes as a nonzero value.
    if (mode == old)
        return mode;
    IFrameView* active = GetActiveView();
    if (active != nullptr) {
        const bool leavesMeasuring =
            frames::IsViewMode(old, frames::VM_MEASURE, true) && !frames::IsViewMode(mode, frames::VM_MEASURE, true);
        bool leavesToolDrawing = false;
        // Both modes belong to measuring, so the test above does not cover this change. It needs a
        // repaint only if the tool was creating something in this very view.
        if (old == frames::VM_ACTIVE_MEASURE && mode == frames::VM_MEASURE) {
            MeasurementManagerServices& manager = GetMeasurementManagerServices();
            CMeasurementManager* measurements = manager.GetMeasurementManager();
            leavesToolDrawing = measurements != nullptr && manager.IsCreatingInView(*measurements, *active) &&
                                manager.GetCurrentTool(*measurements) == kRepaintedMeasurementTool;
        }
        if (leavesMeasuring || leavesToolDrawing)
            active->Invalidate(false);
    }

    // Stored before anyone is told, so a receiver that asks the frame during the notification
    // already sees the new mode.
    m_viewMode = mode;
    NotificationManagerHolder::Get().Send(NotificationCode::MouseActionChanged, static_cast<UINT_PTR>(old),
                                          static_cast<UINT_PTR>(mode));
    if (m_toolsHandler != nullptr)
        GetMeasurementManagerServices().OnViewModeChanged(*m_toolsHandler, old, mode);

    if (Settings::GetAutoVisiblePointSelection()) {
        // Visibility follows the effective mode, which also takes the last mode into account. It
        // is switched off only when the old mode was point selection itself, so a change between
        // two unrelated modes leaves the points as they are.
        if (frames::IsViewMode(frames::EffectiveViewMode(mode, m_lastViewMode), frames::VM_POINT_SELECTION, true))
            Global_C::Instance().SetPointSelectionVisible(true);
        else if (old == frames::VM_POINT_SELECTION)
            Global_C::Instance().SetPointSelectionVisible(false);
    }

    return active != nullptr ? GetViewBaseServices().RefreshCursorOfViewUnderMouse() : FALSE;
}

// Accepts any series for any purpose. ShowMeasurement asks this before it shows something; an
// answer of false there hands the measurement to the main frame.
bool CGenericFrameWnd::CanDisplaySeries(const SeriesPtr&, int)
{
    return true;
}

void CGenericFrameWnd::ShowSeriesInActiveView(SeriesPtr series, UINT flags)
{
    if (IFrameView* view = GetActiveView())
        ShowSeriesInView(view, std::move(series), flags, true);
}

// Takes one of two routes: a plain segment gets the series through its pane, a linked pair gets it
// as a volume selection through the segment manager. False means the series was refused; only the
// manual registration case can also show a message.
bool CGenericFrameWnd::ShowSeriesInView(IFrameView* view, SeriesPtr series, UINT flags, bool reportErrors)
{
    if (view == nullptr)
        return false;
    WorkingAreaServices& areas = GetWorkingAreaServices();
    ViewBaseServices& views = GetViewBaseServices();
    ScreenSegmentServices& segments = GetScreenSegmentServices();
    IFrameView* target = view;
    if (areas.GetEmbeddedKind(*target) == kWaveformArea) {
        // Closing the waveform area yields the view to continue with. The steps below therefore
        // use target and no longer the view that was passed in.
        target = areas.CloseEmbeddedWorkingArea(*target);
        if (target == nullptr)
            return false;
    }
    IFrameSegment* segment = target->GetFrameSegment();
    IFramePane* pane = target->GetFramePane();
    if (segment == nullptr || pane == nullptr)
        return false;
    if (!segments.IsLinkedPair(*segment)) {
        // The flags matter on this route only; the volume route for a linked pair does not use
        // them.
        pane->ShowObjectInView(*target, series, flags);
        return true;
    }
    if (areas.GetEmbeddedKind(*target) == kViewsManualRegistrationArea) {
        if (reportErrors)
            ShowFrameMessage(*this, IDS_CANNOT_SET_SLICE_ON_GUIDED, MB_OK);
        return false;
    }
    // A curved view does not take the series itself. The segment of its first section view takes
    // its place, and without such a segment the request is refused.
    if (IsCurvedReformationView(*target)) {
        IFrameView* section = areas.GetCurvedMPRFirstSectionView(*target);
        if (section == nullptr || (segment = section->GetFrameSegment()) == nullptr)
            return false;
    }
    const std::shared_ptr<CImageSelection> selection = views.BuildImageSelection(kVolumeSelectionMode, series);
    IFrameSegmentManager* manager = GetSegmentManager();
    // All conditions are checked before the segment is changed, so a refusal leaves the display as
    // it was. The segment must belong to this frame's own manager, because that manager carries
    // out the change.
    if (manager == nullptr || selection == nullptr || !manager->ContainsSegment(segment) ||
        !views.CanShowSelectionInViewMode(kVolumeSelectionMode, *selection))
        return false;
    segments.ShowSelectionInSegment(*manager, *segment, *selection);
    return true;
}

// Runs in three stages: find and load the images, select the measurement in the manager, then
// bring it into the active view. Selection comes before the display checks, so the measurement
// stays selected even if it is already visible or cannot be shown here.
void CGenericFrameWnd::ShowMeasurement(CMeasurement* measurement)
{
    IFramePane* pane = GetActivePane();
    IFrameView* view = pane != nullptr ? pane->GetSelectedCellView() : nullptr;
    if (measurement == nullptr || view == nullptr)
        return;
    MeasurementObjectServices& measurements = GetMeasurementObjectServices();
    MeasurementManagerServices& managers = GetMeasurementManagerServices();
    CMeasurementManager* manager = managers.GetMeasurementManager();
    const int kind = measurements.GetKind(*measurement);
    const MeasurementImages found = FindMeasurementImages(*measurement);

    if (kind == kPlaneMeasurement) {
        if (!found.series) {
            ShowFrameMessage(*this, IDS_MEAS_FAIL_NOTLINKED_VIEW, MB_OK | MB_ICONWARNING);
            return;
        }
        // A plane measurement waits until its whole series is loaded, with a progress window; the
        // other kinds only request their images and go on.
        if (MissingImageCount(*found.series) > 0) {
            MeasurementImagesLoader loader(found.series, GetSafeHwnd());
            if (!loader.Start([&loader] { return loader.Work(); }, nullptr, true))
                return;
            std::unique_ptr<CProgressDlg> progress =
                CProgressDlg::Make(LoadStringText(IDS_LOADING_IMAGES_), loader, true, GetSafeHwnd());
            if (!progress || progress->DoModal() != IDOK) {
                // No window watched the worker to its end: stop it rather than wait for ever.
                loader.Cancel();
                // The cancel is set before the thread is resumed, so a worker that has not yet run
                // finds it in its first round instead of loading everything.
                loader.ResumeThread();
            }
            // The loader is a local object and its thread works on it by reference, so this block
            // must not be left before the thread has ended.
            loader.WaitForEnd();
            // A cancelled load ends the whole request: the measurement is neither selected nor
            // shown.
            if (loader.WasCancelled())
                return;
        }
        if (manager != nullptr)
            managers.SelectMeasurement(*manager, *measurement);
    } else {
        if (!found.allFound) {
            ShowFrameMessage(*this, IDS_MEAS_FAIL_NOTLINKED_VIEW, MB_OK | MB_ICONWARNING);
            return;
        }
        for (const auto& image : found.images) {
            const std::int32_t status = image ? image->GetOnDemandLoadStatus() : 0;
            // A null image counts as status 0 and is skipped. The loads are only started, not
            // waited for, so the display can come before the pixels.
            if (status == 1 || status == 2)
                OnDemandLoad::LoadImage(image, nullptr, OnDemandLoad::PriorityHigh);
        }
        if (manager != nullptr)
            managers.SelectMeasurement(*manager, *measurement);
    }

    // Nothing is moved or scrolled when the view already shows the measurement; it has been
    // selected above, and that is enough.
    if (measurements.IsVisibleInView(*measurement, *view))
        return;

    IFrameSegment* segment = view->GetFrameSegment();
    const bool linkedPair = segment != nullptr && GetScreenSegmentServices().IsLinkedPair(*segment);
    // Stays false for a kind that is neither an image nor a plane measurement, which sends it to
    // the main frame below.
    bool chosen = false;
    if (kind == kImageMeasurement) {
        // An image measurement needs one particular slice, which a linked pair does not accept.
        if (linkedPair) {
            ShowFrameMessage(*this, IDS_CANNOT_SET_SLICE_ON_GUIDED, MB_OK);
            return;
        }
        chosen = measurements.GetGroupCount(*measurement) > 0 &&
                 CanDisplaySeries(measurements.GetGroupSeries(*measurement, 0), kShowMeasurementPurpose);
    } else if (kind == kPlaneMeasurement) {
        WorkingAreaServices& areas = GetWorkingAreaServices();
        if (linkedPair) {
            if (areas.GetEmbeddedKind(*view) == kViewsManualRegistrationArea) {
                // During manual registration the series of the segment is fixed, so only a
                // measurement on that same series goes on.
                if (found.series != GetScreenSegmentServices().GetCurrentSeries(*segment)) {
                    ShowFrameMessage(*this, IDS_CANNOT_CHANGE_SERIES_IN_MANUAL_REG, MB_OK);
                    return;
                }
            } else if (IsCurvedReformationView(*view)) {
                if (IFrameView* section = areas.GetCurvedMPRFirstSectionView(*view)) {
                    // The section view is selected and a maximized pane restored, so that the
                    // section can become the active view. If it still is not active afterwards,
                    // nothing is shown.
                    section->Select();
                    IFramePane* viewPane = view->GetFramePane();
                    if (IFrameWorkingArea* area = viewPane != nullptr ? viewPane->GetFrameWorkingArea() : nullptr)
                        area->RestoreMaximizedPane();
                    if (GetActiveView() != section)
                        return;
                    // View and pane are replaced together, since ShowInView needs the pane that
                    // belongs to the view.
                    view = section;
                    pane = GetActivePane();
                }
            }
        }
        const auto geometric = found.series->GetGeometricImageList();
        // The series is not null here, because a plane measurement without one has already
        // returned. Its geometric list must hold at least one image, otherwise there is no slice
        // to show the plane on.
        chosen = geometric && geometric->GetFirst() && CanDisplaySeries(found.series, kShowMeasurementPurpose);
    }

    if (!chosen) {
        // Another frame may not show it; the main frame then does, on its own thread.
        CGenericFrameWnd* mainFrame = GetApplicationMainFrame();
        // The comparison with this frame keeps the main frame from passing the request to itself
        // again and again. When there is no other frame to pass it to, the code only brings this
        // window to the front.
        if (mainFrame != nullptr && mainFrame != this) {
            mainFrame->RunInFrameThread([mainFrame, measurement] { mainFrame->ShowMeasurement(measurement); }, false);
            return;
        }
    } else if (pane == nullptr || !measurements.ShowInView(*measurement, *pane, *view)) {
        return;
    }
    if (::GetForegroundWindow() != GetSafeHwnd())
        ::SetForegroundWindow(GetSafeHwnd());
}

void CGenericFrameWnd::ScrollImages(int delta, int second, int third)
{
    // The manager takes unsigned values, so a negative step wraps: a delta of -1 is passed as
    // 4294967295, with its 32-bit pattern unchanged.
    if (IFrameSegmentManager* manager = GetSegmentManager())
        manager->ScrollActiveSegment(static_cast<std::uint32_t>(delta), static_cast<std::uint32_t>(second),
                                     static_cast<std::uint32_t>(third));
}

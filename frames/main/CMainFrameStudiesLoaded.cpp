// The road from a finished load to the screen: the held-back arrangement, the snapshot before a
// load, the processing after it, the first showing and the activation of the main window, the
// thumbnails, the series that received images at idle time and the tool pages the open objects
// call for.
#include "frames/main/CMainFrame.h"

#include "app/core/GuiThreadSlot.h"
#include "app/core/ThreadWindows.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/Global_C.h"
#include "frames/main/StudyQueries.h"
#include "frames/main/TopLevelFrameLookup.h"
#include "frames/neighbours/Layouts.h"
#include "frames/neighbours/MeasurementManager.h"
#include "frames/neighbours/PresentationStates.h"
#include "frames/neighbours/Signatures.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFlash.h"
#include "platform/window/WindowTree.h"
#include "settings/WindowPlacement.h"
#include "studies/StudiesContainer_C.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// What loading completion tells the notification receivers: the open studies changed.
constexpr UINT_PTR kStudiesLoadedArgument = 3;
// The taskbar button flashes this often when the desktop keeps the window from the front.
constexpr UINT kAttentionFlashes = 3;

std::vector<CMainFrame::StudyPtr> OpenStudiesNow()
{
    std::vector<CMainFrame::StudyPtr> studies;
    if (const StudiesContainer_C::SnapshotPtr snapshot = Global_C::Instance().GetOpenStudies().GetStudies(); snapshot) {
        for (const auto& study : *snapshot) {
            if (study)
                studies.push_back(study);
        }
    }
    return studies;
}

}

// --- What the study-loading dialog asks of the main frame ------------------------------------------

void CMainFrame::RefreshStudyPanels(bool reload)
{
    RefreshThumbnails(reload);
}

void CMainFrame::FinishStudyOpening(::IFrameWindow* requester)
{
    const HWND target = requester != nullptr ? requester->GetSafeHwnd() : nullptr;
    CGenericFrameWnd::RunInFrameThread([this, target] { BringToFront(target); }, false);
}

// --- Holding back and catching up -----------------------------------------------------------------

void CMainFrame::SetArrangementDeferred(bool deferred)
{
    CGenericFrameWnd::RunInFrameThread(
        [this, deferred] {
            m_bArrangementDeferred = deferred;
            if (!deferred)
                OnStudiesLoaded(false);
        },
        false);
}

void CMainFrame::RememberOpenStudies()
{
    // While a load holds back the arrangement, the snapshot from before the whole load stays, so
    // that its end reports every study it brought.
    CGenericFrameWnd::RunInFrameThread(
        [this] {
            if (!m_bArrangementDeferred)
                m_openStudiesSnapshot = Global_C::Instance().GetOpenStudies().TakeContentSnapshot();
        },
        false);
}

void CMainFrame::OnStudiesLoaded(bool deferred)
{
    if (!m_bFirstShowDone || !m_bLayoutsInitialised)
        EnsureShown();

    // The import files what it reads through its import contexts and the sources registry, which
    // closing a study prunes: it keeps no tables of its own to bring up to date here.
    const std::vector<StudyPtr> studies = OpenStudiesNow();
    for (const StudyPtr& study : studies) {
        SeriesDict_C& dictionary = study->GetSeriesDict();
        dictionary.AssignSubNumbers();
        for (const SeriesPtr& series : dictionary.GetSeriesList(true)) {
            if (series)
                series->SplitByPlanePosition();
        }
    }

    if (const auto& registry = Global_C::Instance().GetSignatures(); registry) {
        SignatureServices& signatures = GetSignatureServices();
        for (const StudyPtr& study : studies) {
            const std::vector<Study_C::ObjectPtr> objects = study->GetObjectList();
            if (objects.empty())
                continue;
            std::vector<utility::intrusive_ptr<sig::DicomObjectDatasetAdapter>> adapters;
            frames::AppendDatasetAdapters(adapters, objects.begin(), objects.end());
            signatures.AddObjects(*registry, adapters, std::wstring());
        }
    }

    GetPresentationStateServices().UpdateKeyObjectIndex(studies);
    MeasurementManagerServices& measurements = GetMeasurementManagerServices();
    if (CMeasurementManager* manager = measurements.GetMeasurementManager(); manager != nullptr)
        measurements.RelinkMeasurements(*manager);

    std::vector<CGenericFrameWnd*> frames{this};
    for (const HWND window : {GetDicomPrintMainWindow(), GetTouchScreenMainWindow()}) {
        if (CGenericFrameWnd* frame = frames::FrameOfTopLevelWindow(window); frame != nullptr && frame != this)
            frames.push_back(frame);
    }

    m_seriesImageCounts = SnapshotSeriesImageCounts();
    m_bSeriesCheckPending = false;

    const StudiesContentChanges change = Global_C::Instance().GetOpenStudies().CompareContent(m_openStudiesSnapshot);
    for (CGenericFrameWnd* frame : frames) {
        if (frame == this)
            OnOpenStudiesChanged(change, deferred);
        else
            frame->RunInFrameThread([frame, &change, deferred] { frame->OnOpenStudiesChanged(change, deferred); },
                                    false);
    }

    NotificationManagerHolder::Get().Send(NotificationCode::StudyContentChanged, kStudiesLoadedArgument);
}

// --- Showing and activating the main window -------------------------------------------------------

void CMainFrame::EnsureShown()
{
    if (!m_bFirstShowDone) {
        // Without a stored placement the frame keeps the size it was made with.
        WINDOWPLACEMENT stored{};
        stored.length = sizeof(stored);
        if (Settings::ReadWindowPlacement(kPlacementName, stored, nullptr))
            Settings::RestoreWindowPlacement(kPlacementName, m_hWnd, Settings::RestoreVisibility::Show);
        // The windows hidden while the touch-mode frame was shown come back with it.
        if (!m_hiddenWindows.empty())
            HideOrRestoreWindows(m_hiddenWindows, true, true, true, true, true);
        m_bFirstShowDone = true;
    } else if (::IsIconic(m_hWnd) != FALSE) {
        ShowWindow(SW_RESTORE);
    }
    if (::IsWindowVisible(m_hWnd) == FALSE)
        ShowWindow(SW_SHOW);
    if (!m_bLayoutsInitialised) {
        // The close stores the layout lists only once they were read, so that it never replaces
        // the user's lists with empty ones.
        GetLayoutServices().LoadLayouts();
        SetForegroundWindow();
        m_bLayoutsInitialised = true;
    }
}

void CMainFrame::BringToFront(HWND target)
{
    // The touch-mode frame owns the screen while it runs.
    if (GetTouchModeThreadSlot().Peek() != nullptr)
        return;
    // A requester whose window went meanwhile leaves the main frame to come forward.
    const HWND window = target != nullptr && ::IsWindow(target) != FALSE ? target : m_hWnd;
    if (!m_bFirstShowDone || !m_bLayoutsInitialised || window == m_hWnd)
        EnsureShown();
    if (::IsIconic(window) != FALSE)
        ::ShowWindow(window, SW_RESTORE);
    HWND front = ::GetLastActivePopup(window);
    if (front == nullptr)
        front = window;
    ::BringWindowToTop(front);
    if (::SetForegroundWindow(front) != FALSE && ::GetForegroundWindow() == front)
        return;
    // The desktop kept the foreground: the user is shown where the program wants attention.
    FLASHWINFO flash{sizeof(FLASHWINFO), window, FLASHW_CAPTION | FLASHW_TRAY | FLASHW_TIMERNOFG, kAttentionFlashes, 0};
    ::FlashWindowEx(&flash);
}

// --- Thumbnails, new images and tool pages ---------------------------------------------------------

void CMainFrame::RefreshThumbnails(bool selectThumbnailsPage)
{
    CGenericFrameWnd::RunInFrameThread(
        [this, selectThumbnailsPage] {
            ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
            // A copy: a palette may leave the frame's list while it re-reads.
            const std::vector<CThumbnailPaletteWnd*> list = GetThumbnailPalettes();
            for (CThumbnailPaletteWnd* palette : list) {
                if (palette != nullptr)
                    palettes.UpdateStudies(*palette, false);
            }
            if (!selectThumbnailsPage || m_pToolsDlg == nullptr)
                return;
            ToolsPanelServices& panel = GetToolsPanelServices();
            if (panel.IsPageShown(*m_pToolsDlg, frames::kThumbnailsToolsPage))
                panel.SelectThumbnailsPage(*m_pToolsDlg);
        },
        false);
}

void CMainFrame::OnSeriesImagesAdded(const std::set<SeriesPtr>& series)
{
    std::vector<StudyPtr> studies;
    for (const SeriesPtr& one : series) {
        if (!one)
            continue;
        const utility::intrusive_ptr<odm::IStudy> owner = one->GetStudy();
        auto* study = dynamic_cast<Study_C*>(owner.get());
        if (study != nullptr && std::none_of(studies.begin(), studies.end(),
                                             [study](const StudyPtr& known) { return known.get() == study; }))
            studies.emplace_back(study);
    }
    for (const StudyPtr& study : studies)
        study->GetSeriesDict().AssignSubNumbers();
    for (const SeriesPtr& one : series) {
        if (one)
            one->SplitByPlanePosition();
    }
    if (IFrameSegmentManager* segments = GetExistingSegmentManager(); segments != nullptr)
        segments->RefreshSegmentsOfSeries(series);
}

void CMainFrame::ShowPagesForOpenObjects(bool newStructures)
{
    m_bTimer3Rearmed = false;
    if (m_pToolsDlg == nullptr)
        return;
    ToolsPanelServices& panel = GetToolsPanelServices();
    CToolsGenericDlg& dialog = *m_pToolsDlg;
    const auto missing = [&](int page) { return !panel.IsPageShown(dialog, page); };
    const auto show = [&](int page) { panel.ShowPage(dialog, page, false); };

    // Asked once: the answer does not change while the pages are added.
    std::optional<bool> geometric;
    const auto hasGeometry = [&] {
        if (!geometric)
            geometric = frames::HasRecentGeometricSeries();
        return *geometric;
    };
    if ((missing(frames::kSectionsToolsPage) || missing(frames::kFusionToolsPage) ||
         missing(frames::kThreeDToolsPage)) &&
        hasGeometry()) {
        for (const int page :
             {frames::kSectionsToolsPage, frames::kFusionToolsPage, frames::kThreeDToolsPage, frames::kRoiToolsPage})
            show(page);
    }
    if (missing(frames::kRoiToolsPage) && hasGeometry())
        show(frames::kRoiToolsPage);
    if (missing(frames::kDsaToolsPage) && frames::HasRecentMultiFrameSeries())
        show(frames::kDsaToolsPage);
    if (missing(frames::kRoiToolsPage) && newStructures)
        show(frames::kRoiToolsPage);
}

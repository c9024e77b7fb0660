// What the main frame follows of loading: the open studies arriving and leaving, the studies
// whose placeholders were replaced, the loading queue's progress, changed series, the idle
// follow-up (the deferred arrangement and the series that received images) and study closing.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "frames/main/CMainFrame.h"
#include "frames/main/TopLevelFrameLookup.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/VolumeRendering.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "studies/StudiesContainer_C.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// Series change kinds.
constexpr int kEventsSeriesShownAgain = 2;
constexpr int kEventsSeriesObjectsAdded = 3;
constexpr UINT_PTR kEventsToolPagesTimer = 3;
constexpr UINT kEventsToolPagesTimerPeriod = 2000;
// The manual magic synchronisation.
constexpr std::uint32_t kEventsManualMagicSync = 2;
constexpr int kEventsRoiToolsPage = 7;
// The pages that only open series fill, hidden in this order when the last series closed.
constexpr int kEventsSeriesToolsPages[] = {3, 5, 4, 6, 7, 10};

// The top-level frames in the order they are asked, the main frame among them.
std::vector<CGenericFrameWnd*> EventsTopLevelFramesWith(CGenericFrameWnd& mainFrame)
{
    std::vector<CGenericFrameWnd*> frames;
    for (HWND window : CGenericFrameWnd::ListTopLevelFrames()) {
        if (CGenericFrameWnd* frame = frames::FrameOfTopLevelWindow(window))
            frames.push_back(frame);
    }
    if (std::find(frames.begin(), frames.end(), &mainFrame) == frames.end())
        frames.push_back(&mainFrame);
    return frames;
}

bool EventsIdleForBackgroundWork(CGenericFrameWnd& frame)
{
    return frame.IsIdleForBackgroundWork();
}

// Whether the series' study is still being loaded, so that a series it gained since the
// baseline may have images to show.
bool EventsStudyStillLoading(const CGenericFrameWnd::SeriesPtr& series)
{
    const auto study = utility::dynamic_pointer_cast<Study_C>(series->GetStudy());
    return study && study->IsLoading();
}

}

// --- Subscriptions -------------------------------------------------------------------------------

void CMainFrame::SubscribeStudyEvents()
{
    StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
    if (!IsConnected(&studies)) {
        Connect(studies, &StudiesContainer_C::StudyInserted, [this](const StudyPtr& study) { OnStudyInserted(study); });
        Connect(studies, &StudiesContainer_C::StudyDeleted, [this](const StudyPtr& study) { OnStudyDeleted(study); });
    }
    if (!m_bQueueListening) {
        m_queueManager.AddListener(CQueueManager::kActiveListChanged, &CMainFrame::OnQueueJobEvent, this);
        m_queueManager.AddListener(CQueueManager::kLoaderJobEnded, &CMainFrame::OnQueueJobEvent, this);
        m_bQueueListening = true;
    }
}

// The job pointer comes by value because CQueueManager::JobCallback fixes the signature.
void CMainFrame::OnQueueJobEvent(void* frame, std::int32_t,
                                 CQueueManager::JobPtr) // NOLINT(performance-unnecessary-value-param)
{
    static_cast<CMainFrame*>(frame)->OnLoadProgress();
}

void CMainFrame::OnStudyInserted(const StudyPtr& study)
{
    if (!study)
        return;
    // The handler holds the study, so that a replacement raised while it closes still finds it.
    Connect(*study, &Study_C::VirtualImageReplaced, [this, study] { OnVirtualImageReplaced(study); });
}

void CMainFrame::OnVirtualImageReplaced(const StudyPtr& study)
{
    AddReplacedStudy(study);
}

void CMainFrame::OnStudyDeleted(const StudyPtr& study)
{
    if (!study)
        return;
    std::erase_if(m_seriesImageCounts, [&study](const auto& entry) {
        return entry.first && entry.first->GetStudy().get() == static_cast<odm::IStudy*>(study.get());
    });
    DisconnectEmitter(study.get());
}

void CMainFrame::OnLoadProgress()
{
    if (::GetCurrentThreadId() != GetCreatingThreadId()) {
        CGenericFrameWnd::RunInFrameThread([this] { OnLoadProgress(); }, false);
        return;
    }
    if (!m_bSeriesCheckPending && !m_bArrangementDeferred)
        m_seriesImageCounts = SnapshotSeriesImageCounts();
    // The comparison runs at the next idle pass, against the baseline taken or kept here.
    m_bSeriesCheckPending = true;
}

// --- Changed series ------------------------------------------------------------------------------

void CMainFrame::OnSeriesChanged(const SeriesPtr& series, int changeKind)
{
    if (changeKind == kEventsSeriesShownAgain) {
        RefreshThumbnails(!series || !series->HasDerivedImages());
        ThumbnailPaletteServices& palettes = GetThumbnailPaletteServices();
        for (CThumbnailPaletteWnd* palette : GetThumbnailPalettes()) {
            if (palette != nullptr)
                palettes.RefreshSeriesGrid(*palette, series);
        }
    } else if (changeKind != kEventsSeriesObjectsAdded) {
        RefreshThumbnails(false);
    }
    CGenericFrameWnd::OnSeriesChanged(series, changeKind);
    // The view made active while its series was still loading had nothing to project then.
    RefreshMIPCreateInfo(series);
    if (changeKind != 0) {
        if (state::HangingProtocols* protocols = GetHangingProtocolManager())
            protocols->InvalidateApplicability();
    }
    if (changeKind != kEventsSeriesObjectsAdded)
        return;
    if (m_timer3 != 0) {
        m_bTimer3Rearmed = true;
        return;
    }
    ShowPagesForOpenObjects(true);
    m_bTimer3Rearmed = false;
    m_timer3 = SetTimer(kEventsToolPagesTimer, kEventsToolPagesTimerPeriod, nullptr);
}

// --- Idle follow-up ------------------------------------------------------------------------------

BOOL CMainFrame::OnIdle(LONG count)
{
    const BOOL result = CGenericFrameWnd::OnIdle(count);
    if (count >= 1)
        return result;
    if (m_bArrangementDeferred) {
        const std::vector<CGenericFrameWnd*> frames = EventsTopLevelFramesWith(*this);
        if (RunOnFramesInTurn(frames, &EventsIdleForBackgroundWork, {this},
                              [](CGenericFrameWnd& frame) { static_cast<CMainFrame&>(frame).OnStudiesLoaded(true); }))
            m_bArrangementDeferred = false;
        return result;
    }
    if (m_bSeriesCheckPending)
        CompareSeriesImageCounts();
    // A change of new objects that came while the pages were being followed adds the pages that
    // fit now; pages are only ever added, so once is enough.
    if (m_bTimer3Rearmed) {
        m_bTimer3Rearmed = false;
        ShowPagesForOpenObjects(true);
    }
    return result;
}

void CMainFrame::CompareSeriesImageCounts()
{
    std::map<SeriesPtr, std::uint32_t> fresh = SnapshotSeriesImageCounts();
    std::set<SeriesPtr> changed;
    for (const auto& [series, count] : fresh) {
        if (const auto baseline = m_seriesImageCounts.find(series); baseline != m_seriesImageCounts.end()) {
            if (baseline->second != count)
                changed.insert(series);
            continue;
        }
        const bool afterBaseline = m_seriesImageCounts.empty() || std::prev(m_seriesImageCounts.end())->first < series;
        if (afterBaseline && series && EventsStudyStillLoading(series))
            changed.insert(series);
    }
    if (!changed.empty()) {
        const std::vector<CGenericFrameWnd*> frames = EventsTopLevelFramesWith(*this);
        if (!RunOnFramesInTurn(frames, &EventsIdleForBackgroundWork, {this}, [&changed](CGenericFrameWnd& frame) {
                static_cast<CMainFrame&>(frame).OnSeriesImagesAdded(changed);
            }))
            return;
    }
    m_bSeriesCheckPending = false;
    m_seriesImageCounts = std::move(fresh);
}

// --- Study closing -------------------------------------------------------------------------------

void CMainFrame::OnBeforeCloseStudy(const std::string& studyInstanceUid)
{
    CGenericFrameWnd::OnBeforeCloseStudy(studyInstanceUid);
    ForgetReplacedStudy(studyInstanceUid);
    ResetProjectionSettings(studyInstanceUid);
    if (studyInstanceUid.empty()) {
        CloseToolWindows();
        return;
    }
    if (m_pVlmRndResources == nullptr)
        return;
    if (const StudyPtr study = Global_C::Instance().GetOpenStudies().FindStudy(studyInstanceUid))
        GetVolumeRenderingServices().ReleaseStudy(*m_pVlmRndResources, study);
}

void CMainFrame::OnAfterCloseStudy(const std::string& studyInstanceUid)
{
    CGenericFrameWnd::OnAfterCloseStudy(studyInstanceUid);
    StudiesContainer_C& studies = Global_C::Instance().GetOpenStudies();
    ToolsPanelServices& tools = GetToolsPanelServices();
    if (m_pToolsDlg != nullptr && studies.GetStructureCount() == 0)
        tools.HidePage(*m_pToolsDlg, kEventsRoiToolsPage);
    if (studies.GetSeriesCount() == 0) {
        IFrameSegmentManager* manager = GetExistingSegmentManager();
        if (manager != nullptr && manager->GetSynchronisationMode() == kEventsManualMagicSync)
            // Straight to the handler: with the last series gone no segment is active, and the
            // command's update rule would refuse it on the way through the command routing.
            OnMagicSync(ID_SEGMENT_SYNC_MAGIC_MANUAL);
        if (m_pToolsDlg != nullptr) {
            for (const int page : kEventsSeriesToolsPages)
                tools.HidePage(*m_pToolsDlg, page);
        }
    }
    if (studyInstanceUid.empty()) {
        RefreshThumbnails(false);
        UpdateTitle(false);
    }
}

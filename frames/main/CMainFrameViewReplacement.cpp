// The views the main frame puts into a pane in place of another: a 3D view, a computed projection
// and a quantitative-analysis view, each falling back to the view that was there when it cannot
// be made; the lookup of a series' 3D view and the reset of the stored projection parameters.
#include "frames/main/CMainFrame.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/neighbours/QuantitativeAnalysis.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegment.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Volume_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/CProgressDlg.h"
#include "studies/CWorkerThread.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The purpose CanBuildVolumeFromSelection tests a selection for: a 3D view.
constexpr int kVolumeFor3DView = 5;

// The images of the subset shown two-dimensionally in the view: its first image, when it has one.
void ShowFirstImageTwoDimensionally(IFrameSegmentManager& segments, IFrameView& view, const odm::SeriesSubset& subset)
{
    if (const utility::intrusive_ptr<odm::Image> first = subset.GetFirstImage())
        segments.ShowObjectInView(view, first, 0, true, true);
}

// Whether the parameters can make a projection: a multi-frame start image projects by itself,
// any other volume only when its series can be projected along its key.
bool CanProject(const CMIPCreateInfo& info)
{
    if (info.startImage && info.startImage->IsMultiFrameObject())
        return true;
    return info.volume.series && info.volume.series->IsProjectable(info.volume.key);
}

// The study the stored projection parameters belong to: that of their volume's series, else
// that of their start image's series; empty when they hold neither.
std::string StudyOfProjection(const CMIPCreateInfo& info)
{
    if (info.volume.series)
        return info.volume.series->GetStudyInstanceUID();
    if (info.startImage) {
        if (const utility::intrusive_ptr<odm::Series> series = info.startImage->GetSeries())
            return series->GetStudyInstanceUID();
    }
    return {};
}

}

IFrameView* CMainFrame::ShowIn3DView(IFrameView* view, const std::shared_ptr<CImageSelection>& selection,
                                     const ImageData::ViewSettings* settings, int viewMode)
{
    if (view == nullptr)
        return nullptr;
    ViewBaseServices& views = GetViewBaseServices();
    IFramePane* pane = view->GetFramePane();
    IFrameSegmentManager* segments = GetSegmentManager();
    if (pane == nullptr || segments == nullptr)
        return nullptr;
    if (selection == nullptr)
        return view;
    const odm::SeriesSubset subset = views.GetSelectionSubset(*selection);
    if (!subset.series || !views.CanBuildVolumeFromSelection(kVolumeFor3DView, *selection))
        return view;
    // Virtual images make their volume as they load; real ones need a volume with a place in
    // space now, or the 3D view would have nothing to render.
    if (!subset.series->HasVirtualImages()) {
        const utility::intrusive_ptr<odm::Volume_C> volume = subset.series->GetVolumeAt(subset.key);
        if (!volume || !volume->HasBounds()) {
            ShowFirstImageTwoDimensionally(*segments, *view, subset);
            return view;
        }
    }

    IFrameView* created = GetThreeDViewServices().Create3DView(*pane, selection);
    if (created == nullptr) {
        const std::wstring text = LoadStringText(IDS_FAILED_CREATE_3DVIEW_W32_OBJ);
        MessageBoxW(GetSafeHwnd(), text.c_str(), nullptr, MB_OK | MB_ICONERROR);
        ShowFirstImageTwoDimensionally(*segments, *view, subset);
        return view;
    }
    // The old view goes with the replacement; only the new one is used from here on.
    pane->ReplaceCellView(pane->FindView(view), created, true, true);
    GetScreenSegmentServices().ShowSelectionInView(*segments, *created, *selection, 0);
    const ImageData::ViewSettings noSettings;
    created->ApplyViewSettings(settings != nullptr ? settings : &noSettings, false);
    if (viewMode != 0)
        SetViewMode(created, viewMode);
    NotificationManagerHolder::Get().Send(NotificationCode::ViewModeChanged,
                                          reinterpret_cast<UINT_PTR>(static_cast<CGenericFrameWnd*>(this)),
                                          GetViewBaseServices().ViewToMessageValue(created));
    return created;
}

IFrameView* CMainFrame::ShowProjection(IFrameView* view, utility::intrusive_ptr<odm::SeriesBase_C> series,
                                       const ImageData::ViewSettings* settings)
{
    if (view == nullptr)
        return nullptr;
    CMIPCreateInfo info;
    UpdateMIPCreateInfo(info, view, std::move(series));
    if (!CanProject(info))
        return view;
    // A projection in place of a view is always the plain maximum of the whole volume.
    info.projectionMode = 0;
    info.hasRegion = 0;
    info.region = nullptr;

    IFramePane* pane = view->GetFramePane();
    const int cell = pane != nullptr ? pane->FindView(view) : -1;
    if (!RunProjectionJob(info, true))
        return view;

    // The job put its result into the view's cell, replacing the view there.
    IFrameView* shown = pane != nullptr ? pane->GetCellView(cell) : nullptr;
    if (shown != nullptr && settings != nullptr) {
        if (IFrameSegment* segment = shown->GetFrameSegment())
            GetScreenSegmentServices().ApplyViewSettings(*segment, *settings, true, false);
    }
    return shown;
}

bool CMainFrame::RunProjectionJob(const CMIPCreateInfo& info, bool quiet)
{
    std::unique_ptr<CWorkerThread> job = GetSectionViewServices().CreateProjectionJob(*this, info, quiet);
    if (!job)
        return false;
    job->deleteAfterWait = false;
    // The window the job reports to is known to it before its thread starts and outlives it.
    std::unique_ptr<CProgressDlg> progress =
        CProgressDlg::Make(LoadStringText(IDS_MIP_PROGRESSDLG), *job, true, GetSafeHwnd());
    job->progressWindow = progress.get();
    job->cancelRequested = false;
    if (job->StartWork()) {
        // Without a window that watches the job to its end, stop it rather than wait for ever.
        if (!progress || progress->DoModal() != IDOK)
            job->Cancel();
    }
    job->WaitForEnd();
    job->progressWindow = nullptr;
    return true;
}

IFrameView* CMainFrame::ShowQuantitativeAnalysisView(IFrameView* view, CQuantitativeAnalysis& analysis)
{
    if (view == nullptr)
        return nullptr;
    IFramePane* pane = view->GetFramePane();
    if (pane == nullptr)
        return nullptr;
    IFrameView* created = GetQuantitativeAnalysisServices().CreateAnalysisView(*pane, analysis);
    if (created == nullptr)
        return view;
    pane->SetGrid(1, 1);
    pane->ReplaceCellView(0, created, true, true);
    return created;
}

IFrameView* CMainFrame::Find3DViewOfSeries(IFrameView* view)
{
    if (view == nullptr)
        return nullptr;
    const SeriesPtr series = view->GetCurrentSeriesBase();
    IFramePane* viewPane = view->GetFramePane();
    if (!series || viewPane == nullptr)
        return nullptr;

    // The view's working area is the one of the frame's areas (embedded ones included) that
    // holds its pane.
    std::vector<IFrameWorkingArea*> workingAreas;
    GetWorkingAreas(workingAreas, true);
    for (IFrameWorkingArea* area : workingAreas) {
        std::vector<IFramePane*> panes;
        area->GetPanes(panes);
        if (std::find(panes.begin(), panes.end(), viewPane) == panes.end())
            continue;
        for (IFramePane* pane : panes) {
            for (IFrameView* candidate : pane->GetCellViews()) {
                if (candidate != nullptr && frames::ToViewType(candidate->GetViewType()) == frames::ViewType::ThreeD &&
                    candidate->GetCurrentSeriesBase() == series)
                    return candidate;
            }
        }
        return nullptr;
    }
    return nullptr;
}

void CMainFrame::ResetProjectionSettings(const std::string& studyInstanceUid)
{
    if (!studyInstanceUid.empty() && studyInstanceUid != StudyOfProjection(m_mipCreateInfo))
        return;
    m_mipCreateInfo = CMIPCreateInfo();
}

// The end of the loading of the shown object: a linked image takes its place, and once loaded
// the image gets its presentation state, the view's settings and a new graph.
#include "views/image/CImageView.h"

#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "studies/ViewLoadQueue.h"
#include "views/neighbours/PresentationStates.h"
#include "views/neighbours/ReportModel.h"

#include <mutex>

namespace {

// The states are the loader's statuses as the base passes them on.
constexpr int kLoaded = static_cast<int>(OnDemandLoad::Queue::Status::Loaded);
constexpr int kFailed = static_cast<int>(OnDemandLoad::Queue::Status::Failed);
}

bool CImageView::ReplaceShownByLinkedImage()
{
    const std::lock_guard lock(m_cine.cineLock);
    const ImagePtr shown = m_shownPosition.image;
    if (!shown || !shown->HasLinkedImage())
        return false;
    ImagePtr linked = shown->GetLinkedImage();
    if (!linked)
        return false;
    // The linked image stands where the old one stood.
    m_shownPosition.image = std::move(linked);
    return true;
}

void CImageView::OnLoadFinished()
{
    OnLoadFinished(static_cast<int>(GetOnDemandLoader().GetStatus(true)));
}

void CImageView::OnLoadFinished(int state)
{
    if (state == kLoaded) {
        ReplaceShownByLinkedImage();
        const ImagePtr image = GetCurrentImage();
        if (image)
            if (const auto series = image->GetSeries()) {
                views::GetPresentationStateServices().ApplyPresentationState(*series, *image);
                views::GetReportModelServices().AttachImageToMammoCADReports(*series, *image);
            }

        ImageData::ViewSettings settings;
        CopyViewSettingsTo(settings);
        {
            const std::lock_guard lock(m_viewLock);
            m_imageSource = nullptr;
            ApplySettingsToShownImage(&settings);
        }

        RebuildOverlayTiles(m_frameIndex);
        m_dataProperties.ResetProcessing();
        if (m_graph != nullptr) {
            // The stages' parameters outlive the graph built over the partial data.
            m_graph->SaveState(m_dataProperties);
            ReleaseGraph();
        }
        GetGraph(true);

        if (GetActionCode(0, POINT{0, 0}) == frames::VM_ACTIVE_PROBE)
            m_probeChangedPending = 1;
        m_loadFinished = true;
    } else if (state == kFailed) {
        ReplaceShownByLinkedImage();
        ReleaseGraph();
    }

    if ((state == kLoaded || state == kFailed) && IsCinePlaying()) {
        GetOnDemandLoader().UpdateCine();
        ResolveLinkedCineObjects();
        ResumeCine();
    }
}

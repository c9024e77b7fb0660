// The rotating projection's job as the frames start it and answer its two messages.
#include "mpr/views/SectionViewServicesImpl.h"

#include "frames/main/CMIPCreateInfo.h"
#include "mpr/projection/CSimpleMIP.h"
#include "mpr/projection/ProjectionSeriesInfo.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/StudyContainers.h"

#include <mutex>

namespace mpr {

std::unique_ptr<CWorkerThread> SectionViewServicesImpl::CreateProjectionJob(CGenericFrameWnd& frame,
                                                                            const CMIPCreateInfo& info, bool quiet)
{
    if (!info.volume.series)
        return nullptr;
    return std::make_unique<CSimpleMIP>(frame, info, quiet);
}

IFrameView* SectionViewServicesImpl::GetProjectionJobView(CWorkerThread& job)
{
    return CSimpleMIP::GetLiveJobView(&job);
}

utility::intrusive_ptr<odm::SeriesBase_C> SectionViewServicesImpl::GetProjectionJobSeries(CWorkerThread& job)
{
    // The image is copied out under the registry's lock; its series is asked for outside it.
    const utility::intrusive_ptr<odm::Image> reused = CSimpleMIP::GetLiveJobReusedImage(&job);
    if (!reused)
        return {};
    return utility::dynamic_pointer_cast<odm::SeriesBase_C>(reused->GetSeries());
}

void SectionViewServicesImpl::FinishProjectionJob(CWorkerThread& job)
{
    // The job is released however the storing ends.
    (void)CSimpleMIP::FinishHandOver(&job, [](CSimpleMIP& mip) {
        ProjectionSeriesInfo info;
        if (mip.FillSeriesDescription(info))
            (void)mip.CreateResultSeries(info);
    });
}

StoredProjectionParameters SectionViewServicesImpl::GetStoredProjectionParameters(odm::Image& projection)
{
    StoredProjectionParameters stored;
    const std::lock_guard guard(projection.GetLock());
    const odm::MipDescription& description = projection.GetMipDescription();
    stored.mode = description.mode;
    stored.hasRegion = description.roi || description.roiStructure ? 1 : 0;
    // The description holds the structure through its counted base.
    stored.region = static_cast<IStructure*>(description.roiStructure.get());
    stored.regionFlag = description.roiSense;
    stored.regionValue = description.roiThreshold;
    return stored;
}
}

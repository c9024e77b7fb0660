// The rotating projection's job as the frames start it and answer its two messages.
#include "mpr/views/SectionViewServicesImpl.h"

#include "frames/main/CMIPCreateInfo.h"
#include "mpr/projection/CSimpleMIP.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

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
    // Storing the result as a series of the study joins here; until then the job is released.
    (void)CSimpleMIP::FinishHandOver(&job);
}

}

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
    IFrameView* view = nullptr;
    CSimpleMIP::VisitLiveJob(&job, [&view](CSimpleMIP& live) { view = live.GetInfo().targetView; });
    return view;
}

utility::intrusive_ptr<odm::SeriesBase_C> SectionViewServicesImpl::GetProjectionJobSeries(CWorkerThread& job)
{
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    CSimpleMIP::VisitLiveJob(&job, [&series](CSimpleMIP& live) {
        if (const utility::intrusive_ptr<odm::Image>& reused = live.GetReusedImage())
            series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(reused->GetSeries());
    });
    return series;
}

void SectionViewServicesImpl::FinishProjectionJob(CWorkerThread& job)
{
    // Storing the result as a series of the study joins here; until then the job is released.
    (void)CSimpleMIP::FinishHandOver(&job);
}

}

#include "toolspanel/drr/DrrJob.h"

#include "objectmodel/SeriesBase_C.h"

namespace toolspanel {

DrrJob ReadDrrJob(CReprojectionView& view)
{
    SectionViewServices& views = GetSectionViewServices();
    DrrJob job;
    job.selection = views.GetReprojectionSource(view);
    job.parameters = views.GetReprojectionParameters(view);
    job.imageSize = views.GetReprojectionOutputSize(view);
    return job;
}

bool ApplyDrrJob(const DrrJob& job, CReprojectionView& view)
{
    SectionViewServices& views = GetSectionViewServices();
    if (!views.HasReprojectionWindow(view))
        return false;
    if (job.rebuiltSelection)
        views.SetReprojectionSelection(view, *job.rebuiltSelection);
    if (job.placedParameters)
        views.SetReprojectionParameters(view, *job.placedParameters);
    const bool taken =
        job.image && views.SetReprojectionResult(view, job.image->sums, job.image->minimum, job.image->maximum);
    if (job.upVector) {
        views.SetReprojectionUpVector(view, *job.upVector);
        // A run that handed no image (no marching axis) or one the view refused leaves the view
        // showing what it showed before: that is not the radiograph of the present parameters.
        if (taken)
            views.SetReprojectionComputed(view);
    }
    return taken;
}

}

// The pixel-data load of one placeholder of a study.
#include "studies/Study_C.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/CDICOMServices.h"

#include <string>
#include <vector>

using LocalStudies::OnDemandLoadStatus;

void Study_C::LoadVirtualImage(const utility::intrusive_ptr<odm::VirtualImage_C>& image, CDICOMServices& services)
{
    if (!image || !image->IsPending())
        return;
    const utility::intrusive_ptr<LocalStudies::IDicomObject>& object = image->GetObject();
    if (!object)
        return;
    // The import files only objects of requested series: the placeholder's series is requested
    // while its object is read.
    const std::string studyUid = GetStudyInstanceUID();
    const std::vector<std::string> seriesUids{object->GetSeriesInstanceUID()};
    services.RegisterJobTexts(studyUid, seriesUids);
    services.ImportObject(object, false, false);
    CDICOMServices::UnregisterRequest(studyUid, &seriesUids);
    if (!image->IsPending()) {
        if (object->GetOnDemandLoadStatus() == OnDemandLoadStatus::Waiting)
            object->SetOnDemandLoadStatus(OnDemandLoadStatus::Loaded);
        return;
    }
    // Not read, or read without filling the placeholder: left pending, a whole-series request
    // would find it again for ever.
    const utility::intrusive_ptr<odm::SeriesBase_C>& series = image->GetSeries();
    if (!series)
        return;
    series->AddUnavailableImage(image); // marks the object failed
    RaiseVirtualImageReplaced();
}

#include "frames/main/StudyQueries.h"

#include "app/state/Global_C.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/SeriesDict_C.h"
#include "studies/StudiesContainer_C.h"

#include <functional>

namespace frames {

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

// Walks the series without derived images of the recently loaded studies, in order, until one
// passes `test`.
bool AnyRecentSeries(const std::function<bool(odm::SeriesBase_C&)>& test)
{
    const std::vector<utility::intrusive_ptr<Study_C>> studies =
        Global_C::Instance().GetOpenStudies().GetLoadedStudies();
    for (const utility::intrusive_ptr<Study_C>& study : studies) {
        if (!study)
            continue;
        for (const SeriesPtr& series : study->GetSeriesDict().GetSeriesList(true)) {
            if (series && test(*series))
                return true;
        }
    }
    return false;
}

bool IsMultiFrame(const utility::intrusive_ptr<odm::Image>& image)
{
    if (!image)
        return false;
    const utility::intrusive_ptr<ImageData::DICOM> source = image->GetFrameSource();
    return source && source->IsMultiFrame();
}

}

bool HasRecentGeometricSeries()
{
    return AnyRecentSeries([](odm::SeriesBase_C& series) { return series.GetGeometricImageCount() > 0; });
}

bool HasRecentMultiFrameSeries()
{
    // The series' own multi-frame counter has no reader; its images' frame sources, which the
    // counter counts by, give the same answer.
    return AnyRecentSeries([](odm::SeriesBase_C& series) {
        const utility::intrusive_ptr<odm::ImageList_C> images = series.GetImageList();
        if (!images)
            return false;
        for (const utility::intrusive_ptr<odm::Image>& image : *images) {
            if (IsMultiFrame(image))
                return true;
        }
        return false;
    });
}

}

#include "presentation/PresentationViewServices.h"

#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "studies/Study_C.h"

namespace presentation {
namespace {

void UpdateThroughStudy(const odm::Series* series, odm::Image& image)
{
    if (const utility::intrusive_ptr<Study_C> study = Study_C::OfSeries(series))
        study->GetPresentationStates().ApplyToImage(utility::intrusive_ptr<odm::Image>(&image));
}

}

void PresentationViewServices::ApplyPresentationState(odm::Series& series, odm::Image& image)
{
    UpdateThroughStudy(&series, image);
}

void PresentationViewServices::UpdatePresentationStateOfImage(const void* image)
{
    if (image == nullptr)
        return;
    // The views hand the image as an untyped address; the image is alive while they show it.
    auto* shown = const_cast<odm::Image*>(static_cast<const odm::Image*>(image));
    const utility::intrusive_ptr<odm::Series> series = shown->GetSeries();
    UpdateThroughStudy(series.get(), *shown);
}

}

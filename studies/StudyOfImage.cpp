/*
 * Finds the study an image or series belongs to by walking up from image to series to study; a
 * missing link, or one of another class, gives null.
 */
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

utility::intrusive_ptr<Study_C> Study_C::OfSeries(const odm::Series* series)
{
    const auto* concrete = dynamic_cast<const odm::SeriesBase_C*>(series);
    if (concrete == nullptr)
        return nullptr;
    const utility::intrusive_ptr<odm::IStudy> owner = concrete->GetStudy();
    return utility::intrusive_ptr<Study_C>(dynamic_cast<Study_C*>(owner.get()));
}

utility::intrusive_ptr<Study_C> Study_C::OfImage(const odm::Image* image)
{
    if (image == nullptr)
        return nullptr;
    const utility::intrusive_ptr<odm::Series> series = image->GetSeries();
    // A null series needs no check: dynamic_cast keeps it null.
    return OfSeries(series.get());
}

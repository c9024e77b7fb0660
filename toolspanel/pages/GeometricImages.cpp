/*
 * Narrows a series to SeriesBase_C and asks it for its list; a null or other series gives null, so
 * callers must test.
 */
#include "toolspanel/pages/GeometricImages.h"

#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"

namespace toolspanel {

utility::intrusive_ptr<odm::ImageList_C> GeometricImagesOf(const utility::intrusive_ptr<odm::Series>& series)
{
    const auto base = utility::dynamic_pointer_cast<odm::SeriesBase_C>(series);
    return base ? base->GetGeometricImageList() : nullptr;
}

}

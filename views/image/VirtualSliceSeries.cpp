/*
 * Looks up a slice's series through its placeholder first, and through its image only when it has
 * no placeholder.
 */
#include "views/image/VirtualSliceSeries.h"

#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "objectmodel/VirtualSlice.h"

namespace views {

utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfSlice(const odm::VirtualSlice& slice)
{
    // A placeholder settles the answer, even if its own series is null.
    if (const utility::intrusive_ptr<odm::VirtualImage_C> placeholder = slice.GetVirtualImage())
        return placeholder->GetSeries();
    if (const utility::intrusive_ptr<odm::Image> image = slice.GetImage())
        return utility::downcast<odm::SeriesBase_C>(image->GetSeries());
    return nullptr;
}

}

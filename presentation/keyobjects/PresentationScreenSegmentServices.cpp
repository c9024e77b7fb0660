/*
 * Builds a selection's image set around a filler that wraps the caller's: each run asks for
 * images, passing the refill and refresh flags through, and turns them into set entries in the
 * same order.
 */
#include "presentation/keyobjects/PresentationScreenSegmentServices.h"

#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "presentation/keyobjects/CObjectSelectionImageSet.h"

#include <utility>
#include <vector>

namespace presentation {

std::shared_ptr<CImageSet> PresentationScreenSegmentServices::CreateObjectSelectionImageSet(
    const utility::intrusive_ptr<kos::ObjectSelection>& owner, ObjectSelectionImageFiller filler)
{
    CImageSet::Filler entries = [filler = std::move(filler)](std::vector<CImageSet::ITEM>& items, bool& refill,
                                                             bool refresh) {
        if (!filler)
            return false;
        std::vector<utility::intrusive_ptr<odm::Image>> images;
        if (!filler(images, refill, refresh))
            return false;
        std::vector<CImageSet::ITEM> made;
        made.reserve(images.size());
        for (utility::intrusive_ptr<odm::Image>& image : images)
            made.emplace_back(std::move(image), ImageData::ViewSettings(), 0u, false, std::uint8_t{0});
        // Replaced only once the filler has succeeded, so a failed fill leaves the entries as they
        // were, while success without images empties them.
        items = std::move(made);
        return true;
    };
    return std::make_shared<CObjectSelectionImageSet>(owner, std::move(entries));
}

}

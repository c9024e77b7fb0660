/*
 * Turns a dragged thumbnail item into the record a drop reads: series, selection and image come
 * from the item's getters, and a slice is built around whichever picture was found. The slice
 * holds its own counted references, so it does not depend on the item staying alive after the
 * drag.
 */
#include "thumbnails/model/DescribeDragItem.h"

#include "app/state/Global_C.h"
#include "frames/neighbours/PresentationStates.h"
#include "objectmodel/Image.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"

#include <utility>

namespace {

// The slice of one dragged item: an image, a virtual image, or, with neither, the whole selection.
class DraggedItemSlice final : public VirtualSlice {
public:
    // The constructor and destructor are private, so an instance exists only on the heap, behind
    // the counted pointer returned here.
    static utility::intrusive_ptr<VirtualSlice> Create(utility::intrusive_ptr<odm::Image> image,
                                                       utility::intrusive_ptr<odm::VirtualImage_C> virtualImage)
    {
        return utility::intrusive_ptr<VirtualSlice>(new DraggedItemSlice(std::move(image), std::move(virtualImage)));
    }

    utility::intrusive_ptr<odm::Image> GetImage() const override { return m_image; }
    // DescribeDragItem lets both references be null only when the item has a selection.
    bool StandsForSelection() const override { return !m_image && !m_virtualImage; }
    utility::intrusive_ptr<odm::VirtualImage_C> GetVirtualImage() const override { return m_virtualImage; }

private:
    DraggedItemSlice(utility::intrusive_ptr<odm::Image> image, utility::intrusive_ptr<odm::VirtualImage_C> virtualImage)
        : m_image(std::move(image)), m_virtualImage(std::move(virtualImage))
    {
    }
    ~DraggedItemSlice() override = default;

    const utility::intrusive_ptr<odm::Image> m_image;
    const utility::intrusive_ptr<odm::VirtualImage_C> m_virtualImage;
};

}

namespace thumbnails {

DroppedThumbItem DescribeDragItem(const DragThumbItem& item)
{
    DroppedThumbItem dropped;
    dropped.series = item.GetSeries();
    dropped.selection = item.GetKeyObjectSelection();
    dropped.image = item.GetImage();
    // The image the slice shows is the one the item shows; a virtual image stands in until it is
    // read.
    utility::intrusive_ptr<odm::VirtualImage_C> virtualImage = dropped.image ? nullptr : item.GetVirtualImage();
    // An item with both a selection and an image gets a slice of that image; only a selection
    // without any picture passes two nulls. With none of the three, the slice is left as
    // constructed.
    if (dropped.image || virtualImage || dropped.selection)
        dropped.slice = DraggedItemSlice::Create(dropped.image, std::move(virtualImage));
    return dropped;
}

}

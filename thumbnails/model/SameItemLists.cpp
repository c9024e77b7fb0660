/*
 * Compares two item lists pair by pair, in order, treating a virtual image and the image that
 * replaced it as one object.
 */
#include "thumbnails/model/SameItemLists.h"

#include "objectmodel/VirtualImage_C.h"
#include "thumbnails/model/CThumbItemInfo.h"

#include <algorithm>

namespace {

bool SameItem(const CThumbItemInfo& oldItem, const CThumbItemInfo& newItem)
{
    // These two references hold different alternatives, so the plain comparison below would call
    // them unequal.
    if (oldItem.GetType() == DragThumbItem::kVirtualImage && newItem.GetType() == DragThumbItem::kImage) {
        const auto virtualImage = oldItem.GetVirtualImage();
        if (!virtualImage)
            return false;
        // The replacement is read under the virtual image's lock.
        const auto replacement = virtualImage->GetReplacementImage();
        return replacement && replacement == newItem.GetImage();
    }
    return oldItem.GetObject() == newItem.GetObject();
}

}

bool SameItemLists(const std::vector<CThumbItemInfo>& oldItems, const std::vector<CThumbItemInfo>& newItems)
{
    // The form with both ends also answers false for unequal lengths instead of reading past the
    // shorter list.
    return std::equal(oldItems.begin(), oldItems.end(), newItems.begin(), newItems.end(), SameItem);
}

// The orders of thumbnail items.
#include "thumbnails/model/ThumbItemOrders.h"

#include "thumbnails/model/CThumbItemInfo.h"

#include <algorithm>

namespace thumbnails {

bool SeriesItemLess(const CThumbItemInfo&, const CThumbItemInfo&)
{
    return false;
}
bool VirtualImageLess(const CThumbItemInfo&, const CThumbItemInfo&)
{
    return false;
}
bool KeyObjectItemLess(const CThumbItemInfo&, const CThumbItemInfo&)
{
    return false;
}
ThumbItemLess LessThumbItems()
{
    return [](const CThumbItemInfo&, const CThumbItemInfo&) { return false; };
}

void SortThumbItems(std::vector<CThumbItemInfo>::iterator first, std::vector<CThumbItemInfo>::iterator last,
                    const ThumbItemLess& less)
{
    std::stable_sort(first, last, less);
}

}

#pragma once
// The orders of thumbnail items: the images and virtual images of one series by the series'
// images sort mode, the items of one object type, and the items of a key object selection.
// Each is a strict order (in reverse modes too: a reverse mode exchanges the arguments), and
// items are sorted with an algorithm that stays inside the range whatever the order answers.
#include <functional>
#include <vector>

class CThumbItemInfo;

namespace thumbnails {

using ThumbItemLess = std::function<bool(const CThumbItemInfo&, const CThumbItemInfo&)>;

// The images and virtual images of one series.
bool SeriesItemLess(const CThumbItemInfo& a, const CThumbItemInfo& b);
// Two items of which at least one is a virtual image.
bool VirtualImageLess(const CThumbItemInfo& a, const CThumbItemInfo& b);
// The items of one key object selection: by series display order, within a series as its images.
bool KeyObjectItemLess(const CThumbItemInfo& a, const CThumbItemInfo& b);
// The order of the lists of one object type (images, waveforms, reports, other objects).
ThumbItemLess LessThumbItems();

// Sorts [first, last) by `less`, never reading outside the range.
void SortThumbItems(std::vector<CThumbItemInfo>::iterator first, std::vector<CThumbItemInfo>::iterator last,
                    const ThumbItemLess& less);

}

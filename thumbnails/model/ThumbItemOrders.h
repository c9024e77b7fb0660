#pragma once
// The orders of thumbnail items: the images and virtual images of one series by the series'
// images sort mode, the items of one object type, and the items of a key object selection.
// Each is a strict order (in reverse modes too: a reverse mode compares with the arguments
// exchanged), and items are sorted with an algorithm that stays inside the range whatever the
// order answers.
#include <functional>
#include <vector>

class CThumbItemInfo;

namespace thumbnails {

using ThumbItemLess = std::function<bool(const CThumbItemInfo&, const CThumbItemInfo&)>;

// The images and virtual images of one series. Two images follow odm::CompareImages in the mode
// of a's series; in the instance-number and acquisition-number modes (4 to 7) virtual images
// take their place among the images by number; in every other mode an image and a virtual image
// are equivalent. False for an item whose image or virtual image has no series, and for any
// other kind of item.
bool SeriesItemLess(const CThumbItemInfo& a, const CThumbItemInfo& b);
// Two items of which at least one refers to a virtual image, in the mode of a's series (false
// when a has none): two virtual images by number; in modes 4 to 7 each side by its image's
// instance number or its virtual image's number; otherwise images before virtual images. False
// when either side refers to neither an image nor a virtual image.
bool VirtualImageLess(const CThumbItemInfo& a, const CThumbItemInfo& b);
// The items of one key object selection: items of different series by the series display
// order (an item without series first), within a series as its images and virtual images.
bool KeyObjectItemLess(const CThumbItemInfo& a, const CThumbItemInfo& b);
// The order of the lists of one object type: images by their series' mode, waveforms by
// CWaveForm::LessByDateTime, reports by IReport::LessByDateTime, other objects by SOP Instance
// UID; an item with a virtual image by VirtualImageLess. Two items of different types (no list
// mixes them) are equivalent.
ThumbItemLess LessThumbItems();

// Sorts [first, last) by `less`, never reading outside the range; equivalent items keep their
// order.
void SortThumbItems(std::vector<CThumbItemInfo>::iterator first, std::vector<CThumbItemInfo>::iterator last,
                    const ThumbItemLess& less);
// SortThumbItems by SeriesItemLess, reading what the order compares of each item once (an image's
// keys are taken under its lock) rather than at every comparison.
void SortSeriesItems(std::vector<CThumbItemInfo>::iterator first, std::vector<CThumbItemInfo>::iterator last);
}

#pragma once
// Whether a new item list shows the same objects as the old one, so that a grid keeps its
// selection and waiting cells across a refill.
#include <vector>

class CThumbItemInfo;

// `oldItems` and `newItems` have the same length. Pairs match when their references are equal,
// or when the old item's virtual image has been replaced by the very image the new item shows;
// a virtual image not yet replaced matches no image.
bool SameItemLists(const std::vector<CThumbItemInfo>& oldItems, const std::vector<CThumbItemInfo>& newItems);

/*
 * Lays the tabs out along one axis, each starting one overlap before its predecessor ends;
 * StripLength totals the layout that TabRect walks.
 */
#include "thumbnails/windows/TabStripMetrics.h"

#include <algorithm>
#include <cstddef>

namespace thumbnails {

int TabStripMetrics::TabLength(int textWidth, int iconWidth) const
{
    const int icon = iconWidth > 0 ? iconWidth + kIconGap : 0;
    return textWidth + Thickness() + kTextMargin + icon;
}

int TabStripMetrics::StripLength(std::span<const CThumbnailsTabCtrl::TabItem> tabs) const
{
    const int overlap = Overlap();
    int sum = 0;
    int growth = 0;
    for (const CThumbnailsTabCtrl::TabItem& tab : tabs) {
        sum += tab.width - overlap;
        growth = std::max(growth, tab.selectedWidth - tab.width);
    }
    // The last tab covers no follower, so one overlap is put back: at text height 11 the overlap
    // is 10, and tabs of 50 and 60 with growth 4 take 40 + 50 + 10 + 4 = 104.
    return sum + overlap + growth;
}

RECT TabStripMetrics::TabRect(std::span<const CThumbnailsTabCtrl::TabItem> tabs, int index, int selected,
                              int scrollOffset, bool vertical) const
{
    const auto extent = [&](int i) {
        const CThumbnailsTabCtrl::TabItem& tab = tabs[static_cast<std::size_t>(i)];
        return i == selected ? tab.selectedWidth : tab.width;
    };
    const int overlap = Overlap();
    int start = -scrollOffset;
    // A selected tab before `index` counts at its bold length, pushing the later tabs along.
    for (int j = 0; j < index; ++j)
        start += extent(j) - overlap;
    const int length = extent(index);
    if (vertical)
        return RECT{0, start, Thickness(), start + length};
    return RECT{start, 0, start + length, Thickness()};
}

}

#pragma once
// The lengths of the thumbnail tab strip, worked out from the interface text height H alone:
// every tab is H + 5 thick, neighbouring tabs overlap by five eighths of that, and a tab is as
// long as its text plus its slanted edge, a margin and, for the signature tabs, an icon. The
// strip's window measures its texts and asks these for the rest.
#include "thumbnails/windows/CThumbnailsTabCtrl.h"

#include <span>

namespace thumbnails {

struct TabStripMetrics {
    // The gap after a tab's icon.
    static constexpr int kIconGap = 4;
    // What a tab adds to its text beyond its thickness.
    static constexpr int kTextMargin = 8;

    int textHeight = 0;

    int Thickness() const { return textHeight + 5; }
    int Overlap() const { return (5 * Thickness()) / 8; }
    // A tab with a text `textWidth` long and an icon `iconWidth` wide (0: no icon).
    int TabLength(int textWidth, int iconWidth) const;
    // The tabs overlapping each other, and room for the largest growth of a tab drawn bold.
    int StripLength(std::span<const CThumbnailsTabCtrl::TabItem> tabs) const;
    // The rectangle of tab `index` (inside `tabs`), the tab `selected` at its bold length, the
    // strip scrolled by `scrollOffset` and running downwards when `vertical`.
    RECT TabRect(std::span<const CThumbnailsTabCtrl::TabItem> tabs, int index, int selected, int scrollOffset,
                 bool vertical) const;
};

}

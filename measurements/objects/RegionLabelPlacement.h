#pragma once
// Where the labels of a region measurement go: the free place next to a region's mask that a
// label-sized box finds walking in from the corners of the region's bounding box, that place kept
// inside the view, and the user's label placed clear of the value label.
#include "core/geometry/Point2.h"
#include "measurements/objects/RegionStatistics.h"
#include "platform/base/Types.h"

#include <array>
#include <cstdint>

class CBaseView;
class CMeasurement;

namespace zolib {
class Bitmap;
}

namespace measurements {

// The walk of each corner's box and the place it gave.
struct FreeLabelSearch {
    // Per corner (top-left, bottom-left, bottom-right, top-right): the number of the position that
    // met the region (1 to 9), or 9 when none did.
    std::array<std::int32_t, 4> touches{};
    std::int32_t winner = 0; // 0 to 3
    // The winner's last position that did not meet the region, in image pixels (left, top, right,
    // bottom; right and bottom exclusive).
    RECT place{0, 0, 0, 0};
};

// A box of labelWidth x labelHeight pixels starts outside each corner of the bounding box and
// steps a tenth of the box diagonally inwards, at most 9 positions, until a set mask pixel lies on
// its edges; the corner whose box went furthest wins, ties going to the later corner. `mask` is a
// region mask as ComputeRegionStatistics reads it, with the region's bounds.
FreeLabelSearch FindFreeLabelPlace(const zolib::Bitmap& mask, const RegionBounds& bounds, std::int32_t labelWidth,
                                   std::int32_t labelHeight);

// The top-left (x, y) of a label of width x height client pixels moved into a client area of
// clientWidth x clientHeight: one that starts left of (above) the view goes right of (below) the
// region's client box, one that ends beyond the view's right (bottom) edge goes left of (above)
// it, and where neither fits it is centred on the region.
POINT KeepLabelInView(POINT place, std::int32_t width, std::int32_t height, const RECT& region,
                      std::int32_t clientWidth, std::int32_t clientHeight);

// The user's label box of a measurement whose value label hangs from its label point: placed by
// the measurement's ComputeLabelPosition (as a short label would be before the user typed one),
// then moved up by the value label's height where both would overlap.
bool PlaceLabelClearOfValueLabel(CMeasurement& measurement, const RECT& size, CBaseView* view, zolib::Point2& offset);

}

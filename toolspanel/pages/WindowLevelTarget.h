#pragma once
// The view the window/level page's grey-scale strip shows and whose colour map it chooses, and
// what the strip reads of it.
#include "imagedata/ColorMap.h"

class IFrameView;
class IFusionView;

namespace toolspanel {

// The main frame's active view; when that is no view context, or one that shows neither a series
// nor an image, the view of its segment at or after the segment's grid position (the active view
// itself without a segment or such a view); null without an active view.
IFrameView* GetWindowLevelTargetView();

// The view's fusion side when it is a fusion view; null for any other view (a 3D view carries
// fusion settings too, but is no fusion view).
const IFusionView* FusionViewOf(IFrameView& view);

// Whether the view is a fusion view whose window/level goes to its fused series.
bool AdjustsFusedSeries(IFrameView& view);

// Whether the strip offers the fused series' maps for the view: a bitmap fusion view with a
// display type whose window/level goes to its fused series.
bool OffersFusedColorMaps(IFrameView& view);

// The colour map the view shows now, with its form: the fused series' map where the strip offers
// the fused series' maps, else the base series'. Empty for a view that takes no colour map and
// for a colour image.
ColorMaps::ColorMap CurrentColorMapOf(IFrameView& view);

// Whether the view context's current image is a colour image (more than one sample per pixel).
bool ShowsColourImage(IFrameView& view);
}

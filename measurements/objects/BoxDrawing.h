#pragma once
// What the box kinds (the ellipse, the rectangle, the object ratio) share when they draw: the box
// kept at least 5 pixels on each side so that it stays visible and grabbable, the half size of its
// centre cross, and the rubber band from the first corner to the cursor while the box is being
// made.
#include "platform/base/Types.h"

#include <cstdint>

class CBaseView;
class CMeasurement2DRectangle;

namespace boxdrawing {

// The smallest side a box is drawn with, in window pixels.
inline constexpr LONG kSmallestSide = 5;

// A side shorter than kSmallestSide grows to it (the box as the kinds draw it, see
// CMeasurement2DRectangle::GetDrawnBox): the bottom moves below the top, the left edge
// right of the right one.
void EnlargeSmallSides(RECT& box);

// The centre cross's half size: an eighth of the box's smaller side, at most 1 % of the image
// width on the screen, at least 1 pixel.
std::int32_t CrossHalfSize(CBaseView* view, const RECT& box);

// The rectangle (ordered) from the first corner of the box's group to the cursor in client
// coordinates of the view; a view nested in another one's window (a magnifier) sees the cursor
// through its host. False when the corner or the cursor cannot be had.
bool GetRubberBand(CMeasurement2DRectangle& box, CBaseView* view, std::int32_t flags, RECT& band,
                   std::int32_t group = 0);
}

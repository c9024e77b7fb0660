#pragma once
// The pictures of the line choices, drawn with the anti-aliasing layer into an item's rectangle
// on the button's face or in a popup entry, in the button-text colour.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"

namespace Gdiplus {
class Graphics;
}

// One horizontal line of width 2 across `rect` (2 pixels in from each side) at its middle, in
// `dashStyle` (a Gdiplus::DashStyle value).
void DrawLineTypePicture(Gdiplus::Graphics& graphics, const CRect& rect, int dashStyle);

// The measurement line ending `style` (0 plain, 1 arrow, 2 bar, 3 square, 4 diamond) across
// `rect`, anti-aliased; nothing for any other style.
void DrawMeasurementLineStylePicture(Gdiplus::Graphics& graphics, const CRect& rect, int style);

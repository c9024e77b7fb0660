#pragma once
// The picture of the rectangle that shows where a dragged sub-dialog would go: the class
// library's halftone drag band around an inside of pure red, which the layered feedback window
// takes as its colour key, so that only the band shows over the screen.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

namespace toolspanel {

inline constexpr COLORREF kDragFeedbackKey = RGB(255, 0, 0);

// Draws the band of `border` for a rectangle of `shape`'s size and shows it as the picture of
// the layered window `window` at `shape`'s place; false when no picture could be made or shown.
bool ShowDragFeedbackPicture(HWND window, const CRect& shape, CSize border);

}

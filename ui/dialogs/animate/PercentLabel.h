#pragma once
// The percentage written over an indicator: only on indicators large enough to hold it, in the
// default GUI font at an eighth of the indicator's larger side.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/dialogs/animate/Bitmap.h"

#include <string>

namespace Animate {

// True for a progress whose total exceeds 1 on a rectangle whose smaller side exceeds 119.
bool ShowsPercent(const CRect& rect, const Progress* progress);

// "done x 100 / total" followed by "%"; a progress past its total shows more than 100.
std::wstring PercentText(const Progress& progress);

// -(larger side / 8): the character height of the percentage on `rect`.
LONG PercentFontHeight(const CRect& rect);

// The default GUI font at PercentFontHeight; the caller deletes it. Null on failure.
[[nodiscard]] HFONT CreatePercentFont(const CRect& rect);

}

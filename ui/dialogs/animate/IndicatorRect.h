#pragma once
// Where a window shows its waiting or failed indicator: a square around the middle of its client
// area, sized to the area and, in an image view, to the view's text.
#include "platform/mfc/core/CRect.h"

class CWnd;

namespace Animate {

// In client coordinates; empty when the client area's smaller side is below 64 pixels.
CRect GetIndicatorRect(CWnd& window);
}

#pragma once
// Touch pictures drawn larger for a high interface scale: an icon enlarged by a whole factor.
#include "platform/base/Types.h"

namespace frames {

// A new icon, `factor` times the size of `icon`, drawn at that size; null when it cannot be
// made. The caller owns it; `icon` stays the caller's.
HICON ScaleIconByFactor(HICON icon, int factor);

// The size the touch pages draw their button pictures at: 32 pixels times the whole part of
// the interface scale (at least once).
int TouchButtonIconSize();
}

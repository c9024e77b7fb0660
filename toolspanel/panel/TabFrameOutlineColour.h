#pragma once
// The colour the panel outlines its page area with: the current look's tab-frame colour.
#include "platform/base/Types.h"

namespace toolspanel {

// The dark tab-frame colour of the current look; the bar shadow while there is no look.
COLORREF TabFrameOutlineColour();

}

#pragma once
// The colours a control hands to a style's program: colour-table key to colour (0x00BBGGRR),
// ordered so that two sets compare entry by entry. The controls pass at most key 0, the colour
// of the surface behind them; an empty set leaves the program's own defaults.
#include "platform/base/Types.h"

#include <map>

using SkinnedParameterSet = std::map<WORD, COLORREF>;

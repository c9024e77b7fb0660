#pragma once
// Which picture of an item-background style a list or tree item shows, from its custom-draw
// state (CDIS_SELECTED, CDIS_FOCUS, CDIS_HOT), whether the control has the keyboard focus and
// whether it shows its selection without the focus.
#include "platform/base/Types.h"

// 0 selected, 1 hot, 2 selected and hot or focused, 3 selected without the focus, 4 focused
// only; -1 for no background.
int ItemBackgroundStateOf(UINT itemState, bool hasFocus, bool showSelectionAlways);

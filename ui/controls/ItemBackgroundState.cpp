/*
 * Maps an item's state flags, the control's focus and its show-selection setting to a picture
 * index, with selection tested before hot and hot before bare focus.
 */
#include "ui/controls/ItemBackgroundState.h"

#include "platform/controls/CustomDraw.h"

int ItemBackgroundStateOf(UINT itemState, bool hasFocus, bool showSelectionAlways)
{
    const bool selected = (itemState & CDIS_SELECTED) != 0;
    const bool focused = (itemState & CDIS_FOCUS) != 0;
    const bool hot = (itemState & CDIS_HOT) != 0;
    if (selected) {
        if (hasFocus)
            return hot || focused ? 2 : 0;
        // Being hot does not bring the background back here.
        if (!showSelectionAlways)
            return -1;
        return hot ? 2 : 3;
    }
    if (hot)
        return 1;
    if (hasFocus && focused && showSelectionAlways)
        return 4;
    return -1;
}

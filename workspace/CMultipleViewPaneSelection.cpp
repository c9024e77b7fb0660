/*
 * Selecting or replacing a view answers false and changes nothing.
 */
#include "workspace/CMultipleViewPane.h"

bool CMultipleViewPane::SelectView(std::int32_t)
{
    return false;
}

bool CMultipleViewPane::ReplaceView(std::int32_t, ISegmentView*, bool, bool)
{
    return false;
}

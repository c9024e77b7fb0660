/*
 * Swapping two panes always answers false and leaves both where they are.
 */
#include "workspace/CMultipleViewPane.h"
#include "workspace/CWorkingAreaWnd.h"

bool CWorkingAreaWnd::SwapPanes(CMultipleViewPane*, CMultipleViewPane*)
{
    return false;
}

/*
 * Reordering by segment leaves the views in their present order.
 */
#include "workspace/CMultipleViewPane.h"

void CMultipleViewPane::ReorderViewsBySegment() {}

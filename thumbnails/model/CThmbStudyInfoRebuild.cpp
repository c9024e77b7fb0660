// Rebuilding the item lists of a study block's grids by its display mode.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/windows/CThumbGrid.h"

void CThmbStudyInfo::RebuildGridItems(const GridPtr&) {}

// The study block's filter, display and image modes and the grid operations they drive.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "thumbnails/model/CThumbGridInfo.h"
#include "thumbnails/windows/CThumbGrid.h"

void CThmbStudyInfo::AddGridTab(const RecordPtr&) {}

// The block's one tooltip: over its header lines, annotations button, reports and signatures
// rows, and the header strips of its series and key-object grids.
#include "thumbnails/model/CThmbStudyInfo.h"

void CThmbStudyInfo::UpdateTooltip(POINT) {}

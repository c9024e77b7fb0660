// The header's progress row: the loading bar and its text.
#include "thumbnails/model/CThmbStudyInfo.h"

void CThmbStudyInfo::DrawProgressRow(CDC&, CFont*, const RECT&) {}

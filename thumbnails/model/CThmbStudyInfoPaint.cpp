// The block's paint pass: the grids area's background, which grid windows show where, and the
// grid sets of each display mode.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "ui/dialogs/animate/Bitmap.h"

void CThmbStudyInfo::Paint(CDC&, CFont*, utility::intrusive_ptr<Animate::CWaiting>) {}
void CThmbStudyInfo::DrawGridsWhere(const GridPredicate&, CDC&, CFont*, POINT) {}
void CThmbStudyInfo::DrawSeparatedGrids(CDC&, CFont*, POINT) {}
void CThmbStudyInfo::DrawKeyObjectGrids(CDC&, CFont*, POINT) {}
void CThmbStudyInfo::DrawValidSignatureGrids(CDC&, CFont*, POINT) {}
void CThmbStudyInfo::DrawFailedSignatureGrids(CDC&, CFont*, POINT) {}
void CThmbStudyInfo::DrawNotSignedGrids(CDC&, CFont*, POINT) {}
void CThmbStudyInfo::DrawAllModeGrids(CDC&, CFont*, POINT) {}
void CThmbStudyInfo::FillBodyBackground(CDC&, POINT) {}
void CThmbStudyInfo::PlaceGridWindow(CDC&, const GridPtr&, const RECT&, std::int32_t, POINT) {}

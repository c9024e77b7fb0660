// The study header band: its colours, rows, texts, glyphs, the waiting picture and the
// annotations filter box.
#include "thumbnails/model/CThmbStudyInfo.h"

#include "ui/dialogs/animate/Bitmap.h"

void CThmbStudyInfo::DrawHeader(CDC&, CFont*, utility::intrusive_ptr<Animate::CWaiting>) {}
void CThmbStudyInfo::DrawHeaderTexts(CDC&, CFont*, const RECT&) {}
void CThmbStudyInfo::DrawHeaderRowLabel(CDC&, const std::wstring&, std::int32_t, const RECT&, bool) {}
void CThmbStudyInfo::DrawHeaderRowBackground(CDC&, RECT&, RECT&, bool, COLORREF, COLORREF, COLORREF, COLORREF) {}
RECT CThmbStudyInfo::GetAnnotationsBoxRect(bool) const
{
    return {};
}
void CThmbStudyInfo::DrawAnnotationsBox(CDC&, bool) {}
void CThmbStudyInfo::DrawAnnotationsFrame(CDC&, const RECT&) {}
std::int32_t CThmbStudyInfo::GetToolbarImageIndex(UINT, UINT)
{
    return -1;
}

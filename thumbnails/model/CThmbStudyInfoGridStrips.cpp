// A grid's header strip and label: their texts, extent and drawing.
#include "thumbnails/model/CThmbStudyInfo.h"

void CThmbStudyInfo::GetGridHeaderLines(const GridPtr&, std::wstring& first, std::wstring& second) const
{
    first.clear();
    second.clear();
}
std::int32_t CThmbStudyInfo::GetGridHeaderHeight(const GridPtr&) const
{
    return 0;
}
void CThmbStudyInfo::DrawGridHeader(CDC&, const GridPtr&, const RECT&, std::int32_t, CFont*, POINT) {}
void CThmbStudyInfo::DrawGridLabel(CDC&, const GridPtr&, const RECT&, CFont*, CFont*, POINT) {}

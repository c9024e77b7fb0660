// The block's part in the palette's hover tracking and selection commands.
#include "thumbnails/model/CThmbStudyInfo.h"

bool CThmbStudyInfo::HitTestHeader(POINT, bool, bool, bool& overReports, bool& overSignatures) const
{
    overReports = overSignatures = false;
    return false;
}
void CThmbStudyInfo::SetHeaderHot(bool on)
{
    m_hotStudyHeader = on;
}
void CThmbStudyInfo::SetReportsHot(bool on)
{
    m_hotReportsHeader = on;
}
void CThmbStudyInfo::SetSignaturesHot(bool on)
{
    m_hotSignaturesHeader = on;
}
void CThmbStudyInfo::SetMouseInside(bool on)
{
    m_mouseInside = on;
}
void CThmbStudyInfo::ApplySelection(bool, bool, HWND) {}

// The palette's layout pass over its blocks and the hit test that finds a block at a point.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "thumbnails/model/CThmbStudyInfo.h"

void CThumbnailPaletteWnd::RecalcLayout()
{
    m_layoutStale = false;
}
CThmbStudyInfo* CThumbnailPaletteWnd::HitTestBlock(CPoint, bool, bool, bool& overReports, bool& overSignatures)
{
    overReports = overSignatures = false;
    return nullptr;
}
void CThumbnailPaletteWnd::UnplanGrid(const utility::intrusive_ptr<CThumbGrid>&) {}

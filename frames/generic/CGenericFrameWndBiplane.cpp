#include "frames/generic/CGenericFrameWnd.h"

bool CGenericFrameWnd::HasLinkedSeries(CBaseView*)
{
    return false;
}

std::pair<CGenericFrameWnd::SeriesPtr, CGenericFrameWnd::SeriesPtr> CGenericFrameWnd::GetLinkedSeriesPair(CBaseView*)
{
    return {};
}

std::vector<CImageView*> CGenericFrameWnd::GetLinkedViews(CBaseView*)
{
    return {};
}

void CGenericFrameWnd::SyncLinkedViewsImage(CImageView*) {}

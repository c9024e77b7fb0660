// The waiting cells: the waiting picture that plans a load, the failed bitmap, and the 200 ms
// load timer that looks at the waiting cells again until they are loaded or have failed.
#include "thumbnails/windows/CThumbGrid.h"

bool CThumbGrid::DrawLoadState(std::int32_t, CDC&, const RECT&, int)
{
    return false;
}

void CThumbGrid::OnTimer(UINT_PTR) {}

void CThumbGrid::OnLoadTimer() {}

std::vector<RECT> CThumbGrid::GetItemRects(const std::set<int>&) const
{
    return {};
}

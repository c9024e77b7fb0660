/*
 * Answers questions about the host frame, mouse mode and available ranges with fixed values: no
 * frame, mode 0 and false.
 */
#include "workspace/CWorkingAreaWnd.h"

CGenericFrameWnd* CWorkingAreaWnd::GetHostFrame() const
{
    return nullptr;
}

std::int32_t CWorkingAreaWnd::GetFrameMouseMode() const
{
    return 0;
}

// The mode is not stored, so GetFrameMouseMode still answers 0 afterwards.
void CWorkingAreaWnd::SetFrameMouseMode(std::int32_t) {}

void CWorkingAreaWnd::EndLayoutEditMode() {}

bool CWorkingAreaWnd::CanEnlargeView() const
{
    return false;
}

bool CWorkingAreaWnd::HasDimensionRowRange() const
{
    return false;
}

bool CWorkingAreaWnd::HasImageOrFrameRange() const
{
    return false;
}

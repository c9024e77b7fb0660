#include "frames/touch/CTouchModeFrameWnd.h"

CTouchModeFrameWnd::CTouchModeFrameWnd() : CGenericFrameWnd(2, 0) {}

CTouchModeFrameWnd::~CTouchModeFrameWnd() = default;

int CTouchModeFrameWnd::GetFrameKind() const
{
    return frames::kTouchModeFrameKind;
}

void CTouchModeFrameWnd::ApplyTabViewMode() {}

void CTouchModeFrameWnd::StopCineForPanel() {}

void CTouchModeFrameWnd::ApplyViewZoomPanToSegment(CBaseView*) {}

#pragma once
// The working area's image and frame scroll bars along its right edge: skinned vertical scroll
// bars that tell the working area through WM_VSCROLL.
#include "ui/controls/CScrollBarEx.h"
#include "workspace/areas/CWorkingAreaWnd.h"

class CWorkingAreaWnd::CVerticalScrollBar : public CScrollBarEx {};

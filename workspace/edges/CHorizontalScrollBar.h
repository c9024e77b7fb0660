#pragma once
// The working area's dimension row scroll bar along its bottom edge: a skinned horizontal scroll
// bar that tells the working area through WM_HSCROLL.
#include "ui/controls/CHScrollBarEx.h"
#include "workspace/areas/CWorkingAreaWnd.h"

class CWorkingAreaWnd::CHorizontalScrollBar : public CHScrollBarEx {};

// The bars services' touch-screen window: the touch-mode thread of this folder.
#include "frames/docking/DockingBarsPaneServices.h"
#include "frames/touch/CTouchModeThread.h"

bool DockingBarsPaneServices::StartTouchModeThread()
{
    return frames::StartTouchModeThread();
}

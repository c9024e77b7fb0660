// Picking a pane with the mouse while the frame waits for one.
#include "frames/main/CMainFrame.h"

CMultipleViewPane* CMainFrame::FindPaneAtPoint(POINT)
{
    return nullptr;
}

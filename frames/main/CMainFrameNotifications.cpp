#include "frames/main/CMainFrame.h"

INT_PTR CMainFrame::OnViewKeyPressed(UINT_PTR first, UINT_PTR second)
{
    (void)first;
    (void)second;
    return 0;
}

bool CMainFrame::WarnIfCorrelationDialogOpen()
{
    return false;
}

bool CMainFrame::ActiveViewCanPlayCine()
{
    return false;
}

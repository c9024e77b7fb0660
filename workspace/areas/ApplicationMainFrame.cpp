/*
 * Looks the main frame up afresh on each call, by dynamic_cast, and keeps nothing.
 */
#include "workspace/areas/ApplicationMainFrame.h"

#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"

CMainFrame* FindApplicationMainFrame()
{
    CWinApp* application = AfxGetApp();
    return application != nullptr ? dynamic_cast<CMainFrame*>(application->m_pMainWnd) : nullptr;
}

/*
 * Limits a tools-panel dock site to one pane: CanAcceptPane asks the base class first, then
 * compares the candidate with the main frame's quick-access toolbar.
 */
#include "frames/bars/CQuickAccessDockSite.h"

#include "frames/main/CMainFrame.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/mfc/core/CWinApp.h"

const CRuntimeClass CQuickAccessDockSite::kRuntimeClass =
    RuntimeClassFor<CQuickAccessDockSite, CDockSiteEx>("CQuickAccessDockSite");

BOOL CQuickAccessDockSite::CanAcceptPane(const CBasePane* pane) const
{
    if (pane == nullptr || CDockSiteEx::CanAcceptPane(pane) == FALSE)
        return FALSE;
    CWinApp* application = AfxGetApp();
    auto* mainFrame = application != nullptr ? dynamic_cast<CMainFrame*>(application->m_pMainWnd) : nullptr;
    if (mainFrame == nullptr || mainFrame->GetQuickAccessToolBar() == nullptr)
        return FALSE;
    // Compares identity, not class: a second toolbar of the same class is refused.
    return GetBarsPaneServices().GetQuickAccessPane(*mainFrame->GetQuickAccessToolBar()) == pane ? TRUE : FALSE;
}

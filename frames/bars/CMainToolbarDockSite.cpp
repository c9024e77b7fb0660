/*
 * Registers the dock site's run-time class and accepts a pane only when a dynamic_cast finds a
 * CMainToolbar; a null pane is refused.
 */
#include "frames/bars/CMainToolbarDockSite.h"

#include "frames/bars/CMainToolbar.h"

const CRuntimeClass CMainToolbarDockSite::kRuntimeClass =
    CreatableRuntimeClassFor<CMainToolbarDockSite, CDockSite>("CMainToolbarDockSite");

namespace {

const bool g_mainToolbarDockSiteRegistered = AfxClassInit(&CMainToolbarDockSite::kRuntimeClass);

}

BOOL CMainToolbarDockSite::CanAcceptPane(const CBasePane* pane) const
{
    return dynamic_cast<const CMainToolbar*>(pane) != nullptr ? TRUE : FALSE;
}

/*
 * Registers the frame-edge dock site class at start-up and restricts what may dock there by the
 * pane's class.
 */
#include "frames/bars/CQuickAccessMainDockSite.h"

#include "frames/bars/CExternalToolBar.h"
#include "frames/bars/CQuickAccessToolbar.h"

const CRuntimeClass CQuickAccessMainDockSite::kRuntimeClass =
    CreatableRuntimeClassFor<CQuickAccessMainDockSite, CDockSite>("CQuickAccessMainDockSite");

namespace {

const bool g_quickAccessMainDockSiteRegistered = AfxClassInit(&CQuickAccessMainDockSite::kRuntimeClass);

}

BOOL CQuickAccessMainDockSite::CanAcceptPane(const CBasePane* pane) const
{
    // A null pane fails both casts and is refused; classes derived from either toolbar pass.
    return dynamic_cast<const CQuickAccessToolbar*>(pane) != nullptr ||
                   dynamic_cast<const CExternalToolBar*>(pane) != nullptr
               ? TRUE
               : FALSE;
}

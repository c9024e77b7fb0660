#include "frames/bars/CQuickToolBar.h"

#include "frames/bars/CMainToolbar.h"
#include "frames/bars/CQuickAccessMainDockSite.h"
#include "frames/docking/CDockSiteEx.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/window/InputFunctions.h"

const CRuntimeClass CQuickToolBar::kRuntimeClass = RuntimeClassFor<CQuickToolBar, CQuenryToolBar>("CQuickToolBar");

BOOL CQuickToolBar::IsChangeState(int offset, CBasePane** targetSite) const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // A program dock site (the tools panel's) counts from twice the distance, the frame's
    // own quick-access sites from the distance itself.
    CBasePane* target = nullptr;
    int effective = offset;
    if (CDockingManager* manager = GetDockingManager(); manager != nullptr) {
        target = manager->PaneFromPoint(cursor, 2 * offset, false, &CDockSiteEx::kRuntimeClass);
        if (target != nullptr)
            effective = 2 * offset;
        else
            target = manager->PaneFromPoint(cursor, offset, false, &CQuickAccessMainDockSite::kRuntimeClass);
    }
    if (targetSite != nullptr)
        *targetSite = dynamic_cast<CDockSite*>(target);

    // Docked: the bar leaves a site it no longer meets, or one it sticks out of at either end
    // while the cursor is outside the site.
    if (m_pParentDockBar != nullptr) {
        CRect site;
        m_pParentDockBar->GetWindowRect(&site);
        CRect virtualRect;
        GetVirtualRect(virtualRect);
        CRect common;
        if (common.IntersectRect(&virtualRect, &site) == FALSE)
            return TRUE;
        const bool horizontal = (m_pParentDockBar->GetCurrentAlignment() & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
        const int margin = 2 * effective;
        const bool sticksOut = horizontal
                                   ? virtualRect.left < site.left - margin || virtualRect.right > site.right + margin
                                   : virtualRect.top < site.top - margin || virtualRect.bottom > site.bottom + margin;
        return sticksOut && site.PtInRect(cursor) == FALSE ? TRUE : FALSE;
    }

    // Floating: the main toolbar's rule with the distance found.
    frames::MainToolbarDragState state;
    state.offset = effective;
    state.cursor = cursor;
    GetWindowRect(&state.bar);
    GetVirtualRect(state.virtualRect);
    if (target != nullptr && CanBeDocked(target) != FALSE) {
        state.hasTarget = true;
        target->GetWindowRect(&state.target);
    }
    return frames::IsMainToolbarStateChange(state) ? TRUE : FALSE;
}

// The full-screen modes of a frame: which of title bar, menu bar and toolbars stay on screen.
// The full-screen state hides the title bar; the menu bar and the toolbars go into the top
// auto-hide pane frame of the bars, from which they slide in while the pointer is at the top.
#include "frames/bars/CFullScreenState.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/BarsPanes.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/docking/CDockSite.h"
#include "platform/mfc/docking/CDockingManager.h"

#include <vector>

namespace {

// The pane frame of the top edge, into which the menu bar and the toolbars hide.
constexpr DWORD kTopAutoHideArea = CBRS_ALIGN_TOP;

// Whether the pane is a toolbar of the docking layout.
bool IsToolbar(const CPane& pane)
{
    return pane.IsKindOf(RuntimeClassOf<CMFCToolBar>());
}

}

bool CGenericFrameWnd::SetFullScreenMode(int mode)
{
    BarsPaneServices& bars = GetBarsPaneServices();
    const auto topArea = [&] { return bars.FindAutoHidePaneFrame(kTopAutoHideArea, *this); };

    if (mode == GetFullScreenMode()) {
        if (CWnd* area = topArea(); area != nullptr && mode != 3 && bars.CountToolbars(*area) > 0)
            bars.GiveBackToolbars(*area);
        if ((mode == 0 || mode == 1) && bars.IsMenuBarInAutoHideArea(m_menuBar))
            bars.SetMenuBarFullScreen(m_menuBar, false, false, false);
        return true;
    }
    if (mode < 0 || mode > 4)
        return false;

    const auto giveBackToolbars = [&] {
        if (CWnd* area = topArea())
            bars.GiveBackToolbars(*area);
    };
    const auto switchState = [&](bool on) {
        if (m_fullScreenState != nullptr)
            bars.SetFullScreen(*m_fullScreenState, on);
    };
    switch (mode) {
    case 0:
        giveBackToolbars();
        bars.SetMenuBarFullScreen(m_menuBar, false, false, false);
        switchState(false);
        break;
    case 1:
        switchState(true);
        bars.SetMenuBarFullScreen(m_menuBar, false, true, false);
        giveBackToolbars();
        break;
    default: // 2 to 4: the menu bar hides at the top
        switchState(true);
        bars.SetMenuBarFullScreen(m_menuBar, true, true, false);
        if (mode != 4)
            giveBackToolbars();
        if (mode == 3)
            HideToolbarsInTopArea();
        break;
    }

    if (m_statusBar.GetSafeHwnd() != nullptr) {
        const DWORD style = m_statusBar.GetControlStyle();
        m_statusBar.SetControlStyle(mode == 0 ? style | SBARS_SIZEGRIP : style & ~SBARS_SIZEGRIP);
        m_statusBar.RecalcLayout();
        m_statusBar.Invalidate();
    }
    if (m_hWnd != nullptr) {
        if (CDockingManager* manager = GetDockingManager())
            manager->AdjustDockingLayout();
        RecalcLayoutWithWorkingArea(TRUE);
    }
    m_fullScreenMode = mode;
    return true;
}

void CGenericFrameWnd::HideToolbarsInTopArea()
{
    BarsPaneServices& bars = GetBarsPaneServices();
    CWnd* area = bars.FindAutoHidePaneFrame(kTopAutoHideArea, *this);
    if (area == nullptr || GetDockingManager() == nullptr)
        return;
    for (CDockSite* site : GetDockSites()) {
        // The menu bar has a full-screen form of its own.
        for (CPane* pane : site->GetPaneList()) {
            if (pane != &m_menuBar && IsToolbar(*pane))
                bars.TakeToolbar(*area, *pane);
        }
        // Only the rows the toolbars left go. A row still holding a pane (the menu bar, a toolbar
        // the area could not take) stays: without its row that pane would lie in no site, out of
        // the layout and out of the user's reach.
        site->RemoveEmptyRows();
        site->AdjustDockingLayout();
    }
}

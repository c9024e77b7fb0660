#pragma once
// The docking manager of every frame of the program. Besides the class library's lists it keeps
// the program's own dock sites (CDockSiteEx), which take part in docking, hit-testing, lookup by
// identifier and state saving; it puts the tools panel and the thumbnails bar on the frame's two
// side bars (59413 left, 59414 right) instead of new auto-hide bars; a report pane docked at the
// top or bottom takes the frame's remembered report height. The auto-hide frames never enter the
// stored layout.
#include "platform/mfc/docking/CDockingManager.h"

#include <vector>

class CDockSiteEx;

namespace frames {
inline constexpr UINT kLeftSideBarId = 59413;
inline constexpr UINT kRightSideBarId = 59414;
inline constexpr UINT kTopAutoHideSiteId = 59415;
inline constexpr UINT kAutoHideSiteId = 59416;
inline constexpr UINT kQuickAccessTopSiteId = 59417;
inline constexpr UINT kQuickAccessBottomSiteId = 59418;
}

class CQuenryDockingManager : public CDockingManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CQuenryDockingManager();
    ~CQuenryDockingManager() override;

    // An own dock site whose identifier matches and which takes the pane docks it there (by
    // rectangle); otherwise the class library docks it.
    BOOL DockPane(CBasePane* pane, UINT dockSiteId = 0, LPCRECT rect = nullptr) override;
    // A CDockSiteEx joins the own list (tail or head); FALSE when it is listed already.
    BOOL AddPane(CBasePane* pane, BOOL tail = TRUE, BOOL autoHide = FALSE, BOOL outerEdge = FALSE) override;
    // An own dock site leaves the list (a CDockSiteEx replacement takes its position).
    BOOL RemovePaneFromDockManager(CBasePane* pane, BOOL destroy = TRUE, BOOL adjustLayout = FALSE,
                                   BOOL autoHide = FALSE, CBasePane* replacement = nullptr) override;
    // The own dock sites are hit first: hidden ones, other classes and `ignore` are skipped.
    CBasePane* PaneFromPoint(CPoint point, int sensitivity, bool exact, const CRuntimeClass* runtimeClass,
                             BOOL visibleOnly = FALSE, const CBasePane* ignore = nullptr) const override;
    // An own dock site with the id, or a pane with it inside one, before the class library's lists.
    CBasePane* FindPaneByID(UINT id, BOOL searchMiniFrames = FALSE) override;
    // The own dock sites' states too; the auto-hide frames are left out of the stored layout.
    BOOL SaveState(LPCWSTR profileName = nullptr, UINT id = static_cast<UINT>(-1)) override;
    BOOL LoadState(LPCWSTR profileName = nullptr, UINT id = static_cast<UINT>(-1)) override;
    // A stored auto-hide frame is not re-created; the restored panes of the own sites take their
    // stored places.
    void SetDockState() override;
    // The tools panel and the thumbnails bar go onto the side bar of their edge (left or right
    // only; null, nothing changed, at the top or bottom); other panes as the class library does.
    CMFCAutoHideBar* AutoHidePane(CDockablePane* pane, CMFCAutoHideBar* currentBar = nullptr) override;
    // Report panes at the top or bottom get the remembered report height of the thread's frame.
    BOOL AdjustRectToClientArea(CBasePane* pane, CRect& rect, DWORD alignment) override;

    const std::vector<CDockSiteEx*>& GetOwnDockSites() const { return m_lstOwnDockSites; }
    // A dock site object going away leaves the own list.
    void ForgetOwnDockSite(const CDockSiteEx* site);
    // The side bar with the id (59413 left, 59414 right), or null.
    CMFCAutoHideBar* FindSideBar(UINT id) const;

private:
    std::vector<CDockSiteEx*> m_lstOwnDockSites;
};

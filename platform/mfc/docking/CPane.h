#pragma once
// A pane that docks in a row of one of the frame's dock sites (or, for dockable panes, in the
// frame's inner area). Toolbars and the program's own bars derive from it.
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CRecentDockSiteInfo.h"

struct CRuntimeClass;

class CDockingPanesRow;

class CPane : public CBasePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CPane() = default;
    // A pane going away leaves the row it lies in.
    ~CPane() override;

    // Creates the pane's window; `style` carries the window style and the bar style (CBRS_),
    // `options` the pane options (AFX_CBRS_). The rectangle's size is the pane's default size.
    virtual BOOL Create(LPCWSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        DWORD options = AFX_CBRS_FLOAT | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE);
    virtual BOOL CreateEx(DWORD exStyle, LPCWSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                          DWORD options = AFX_CBRS_FLOAT | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE);
    using CWnd::CreateEx;

    CDockSite* GetParentDockSite() const override { return m_pParentDockBar; }
    // The row of the dock site the pane lies in; null when it lies in none.
    CDockingPanesRow* GetPaneRow() const { return m_pDockBarRow; }
    // The rectangle (in the frame's client coordinates) the pane had when it was last placed.
    void GetVirtualRect(CRect& rect) const { rect = m_rectVirtual; }

    // Docks the pane into `dockSite` (a CDockSite); `rect` in screen coordinates picks the row.
    // DM_DBL_CLICK and DM_SHOW take the site and rectangle from the recent-docking record when
    // `dockSite` is null. A floating pane leaves its floating frame first. FALSE when the site
    // does not take the pane or OnBeforeDock refuses.
    virtual BOOL DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method);
    // Asked before the pane docks; may change the site. FALSE keeps the pane where it is.
    virtual BOOL OnBeforeDock(CBasePane** dockSite, LPCRECT rect, AFX_DOCK_METHOD method);
    virtual void OnAfterDock(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method);
    // Around every change of the pane's parent window (into or out of a floating frame).
    virtual void OnBeforeChangeParent(CWnd* newParent, BOOL delay = FALSE);
    virtual void OnAfterChangeParent(CWnd* oldParent);
    // Brings the pane's size into effect at once: its own layout, and with `recalcLayout` its
    // frame's (docked) or floating frame's (floating).
    virtual void AdjustSizeImmediate(BOOL recalcLayout = TRUE);
    // While the pane is dragged from a press `offset` pixels of sensitivity wide: whether it
    // changes between docked and floating now. Docked: the cursor left the place it docks in
    // (inflated by `offset`). Floating: the cursor lies within `offset` of a dock site that takes
    // it, given back in `dockSite`.
    virtual BOOL IsChangeState(int offset, CBasePane** dockSite) const;
    // Docks the pane at the frame's outer dock site of `alignment`.
    virtual BOOL DockToFrameWindow(DWORD alignment, LPCRECT rect = nullptr, DWORD dockFlags = 0,
                                   CBasePane* relativeBar = nullptr, int relativeIndex = -1, BOOL outer = FALSE);
    // Leaves the dock site it lies in (the site's layout follows on the next frame layout).
    virtual void UndockPane(BOOL delay = FALSE);

    // Floats the pane in a new floating frame whose window rectangle is `rect` (screen), made
    // from the pane's floating-frame class (a CPaneFrameWnd class; another one throws
    // std::invalid_argument). FALSE when the pane may not float or OnBeforeFloat refuses; the
    // pane then stays where it was. A floating pane's frame moves to `rect`.
    virtual BOOL FloatPane(CRect rect, AFX_DOCK_METHOD method = DM_UNKNOWN, bool show = true);
    // Asked before the pane floats; may change the floating rectangle. FALSE keeps it docked.
    virtual BOOL OnBeforeFloat(CRect& rect, AFX_DOCK_METHOD method);
    virtual void OnAfterFloat() {}
    // Records where the pane lies now, so it can go back there.
    virtual void StoreRecentDockSiteInfo();
    // Docks a floating pane back where it lay before it floated; its floating frame goes.
    // FALSE when the pane is not floating or has no recorded place.
    virtual BOOL DockToRecentPosition();
    CRecentDockSiteInfo& GetRecentDockSiteInfo() { return m_recentDockInfo; }
    CPaneFrameWnd* GetParentMiniFrame(BOOL noAssert = FALSE) const override;

    // The pane's state with its recent-docking values (see CBasePane::SaveState).
    BOOL SaveState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1)) override;
    BOOL LoadState(LPCWSTR profileName = nullptr, int index = -1, UINT id = static_cast<UINT>(-1)) override;
    // A pane that floated when saved floats again at its recent floating rectangle; the others
    // show or hide as saved.
    void SetDockState(CDockingManager* manager) override;

    // Set by the dock site when the pane enters or leaves one of its rows.
    void SetDockSite(CDockSite* site, CDockingPanesRow* row)
    {
        m_pParentDockBar = site;
        m_pDockBarRow = row;
    }
    // Places the pane's window at `rect` (the parent's client coordinates) and records it.
    void PlaceAt(const CRect& rect, HDWP* batch = nullptr);

    // Whether the pane keeps a row to itself.
    BOOL m_bExclusiveRow = FALSE;

protected:
    CDockSite* m_pParentDockBar = nullptr;
    CDockingPanesRow* m_pDockBarRow = nullptr;
    CRect m_rectVirtual;
    CRecentDockSiteInfo m_recentDockInfo;

    // A floating pane goes back into its dock-site frame's window, with the parent-change
    // hooks; its floating frame, left empty, goes. FALSE when the pane was not floating.
    BOOL LeaveMiniFrame();
    // The frame the pane floats in forgets it; one left empty goes once its queue gets to it.
    // Called while the window still exists: once it is gone the frame is no longer found.
    void ForgetFloatingFrame();
    // The place in the frame's client coordinates where the record says the pane lay.
    CRect RecentDockedRect() const { return m_recentDockInfo.m_rectRecentDockedRect; }

public:
    // The class of the frame the pane floats in; null takes CPaneFrameWnd.
    const CRuntimeClass* m_pMiniFrameRTC = nullptr;
};

#pragma once
// An auto-hide bar: a thin bar at one edge of a frame holding one button per auto-hidden pane.
// Hovering a button for the show delay, or pressing it, slides its pane in from that edge.
//
// The operations below are overridable in the order listed; a program's own bar (one fixed bar
// per edge, say) replaces the manager's choice through CDockingManager::AutoHidePane.
#include "platform/mfc/docking/CPane.h"

#include <memory>
#include <vector>

class CAutoHideDockSite;
class CDockablePane;
class CMFCAutoHideButton;

class CMFCAutoHideBar : public CPane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CMFCAutoHideBar();
    ~CMFCAutoHideBar() override;

    // The class every bar makes its buttons from (process-wide; a CMFCAutoHideButton class,
    // CMFCAutoHideButton itself when null or not one).
    static const CRuntimeClass* m_pAutoHideButtonRTS;
    // How long the pointer rests on a button before its pane slides in, in milliseconds
    // (process-wide).
    static int m_nShowAHWndDelay;
    // The window timer that waits for the show delay.
    static constexpr UINT_PTR kShowTimerId = 1;

    // --- The overridable operations, in their fixed order ------------------------------------------

    CDockSite* GetParentDockSite() const override;
    BOOL IsAccessibilityCompatible() override { return FALSE; }
    // Across the bar: the vertical (left, right) or horizontal text height plus 2 pixels
    // (scaled), 0 while no button shows; along it: the visible buttons' lengths.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The bar background, then each visible button.
    void DoPaint(CDC* dc) override;
    // Bars are never dragged.
    virtual BOOL IsDragMode() const { return FALSE; }
    // Called when a pane of the bar slides in (`active`) or out.
    virtual void SetActiveInGroup(BOOL active);
    // Makes a button of the configured class for the dockable pane `pane` and appends it; null
    // (nothing added) for a pane that is not a dockable pane or a button that fails to attach.
    virtual CMFCAutoHideButton* AddAutoHideWindow(CDockablePane* pane, DWORD alignment);
    // Removes and deletes the button of `pane`; the bar hides when no button is left. FALSE
    // when the pane has no button here.
    virtual BOOL RemoveAutoHideWindow(CDockablePane* pane);
    // Shows or hides the button of `pane`, then the bar as its buttons require.
    virtual BOOL ShowAutoHideWindow(CDockablePane* pane, BOOL show);
    // Hides the bar when no button is visible, shows it when one is.
    virtual void UpdateVisibleState();
    virtual int GetVisibleCount() const;
    // Every pane of the bar leaves auto-hide mode.
    virtual void UnSetAutoHideMode(CDockablePane* firstPaneInGroup);

    // --- Queries -----------------------------------------------------------------------------------

    const std::vector<std::unique_ptr<CMFCAutoHideButton>>& GetButtons() const { return m_lstAutoHideButtons; }
    CMFCAutoHideButton* FindButton(const CDockablePane* pane) const;
    // The button under a point in the bar's client coordinates; null for none.
    CMFCAutoHideButton* ButtonFromPoint(CPoint point) const;
    // The pane of the first button; null for an empty bar.
    CDockablePane* GetFirstAHWindow() const;
    CMFCAutoHideButton* GetHighlightedButton() const { return m_pHighlightedButton; }
    // Whether a hovered button waits for the show delay.
    BOOL IsReadyToDisplay() const { return m_bReadyToDisplayAHWnd; }
    void SetParentDockSite(CAutoHideDockSite* site) { m_pParentDockSite = site; }
    // Lays the buttons out along the bar's client area.
    void RepositionButtons();

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void OnMouseLeave();

    std::vector<std::unique_ptr<CMFCAutoHideButton>> m_lstAutoHideButtons;
    CMFCAutoHideButton* m_pHighlightedButton = nullptr;   // one of m_lstAutoHideButtons, or null
    BOOL m_bReadyToDisplayAHWnd = FALSE;
    BOOL m_bActiveInGroup = FALSE;
    BOOL m_bTracking = FALSE;
    CAutoHideDockSite* m_pParentDockSite = nullptr;
};

#pragma once
// A dockable pane whose client is a tab control holding other dockable panes as tabs. It takes
// the place of the pane a second pane was dropped on; its caption shows the active tab's label
// unless that is switched off. A tab detached from it floats as a pane of its own.
#include "platform/mfc/docking/CDockablePane.h"

class CMFCBaseTabCtrl;

class CBaseTabbedPane : public CDockablePane {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CBaseTabbedPane();
    ~CBaseTabbedPane() override;

    // Adds `pane` as a tab labelled with its window text. A whole tabbed pane given brings its
    // tabs over one by one (with their visibility and detachability) and is destroyed. FALSE
    // when the pane may not join (CanAcceptPane).
    virtual BOOL AddTab(CWnd* pane, BOOL visible = TRUE, BOOL setActive = TRUE, BOOL detachable = TRUE);
    // Takes `pane` out of the group and floats it at its place on screen (hidden with `hide`).
    // An emptied group goes. FALSE when the pane is not a tab here.
    virtual BOOL DetachPane(CWnd* pane, BOOL hide = FALSE);
    // Tab `tab` became active: the caption follows its label unless switched off.
    virtual void OnActivateTab(int tab);
    // Dockable panes, and other tabbed panes, may join.
    BOOL CanAcceptPane(const CBasePane* pane) const override;

    CMFCBaseTabCtrl* GetUnderlyingWindow() const { return m_pTabWnd; }
    // Whether the caption follows the active tab's label (on by default).
    void EnableSetCaptionTextToTabName(BOOL enable) { m_bSetCaptionTextToTabName = enable; }
    BOOL CanSetCaptionTextToTabName() const { return m_bSetCaptionTextToTabName; }
    // The panes of the tabs, in tab order.
    std::vector<CDockablePane*> GetTabbedPanes() const;

    // The tab control fills the client area.
    void RecalcLayout() override;

protected:
    // Makes the tab control; a derived pane chooses its class.
    virtual CMFCBaseTabCtrl* CreateTabControl() = 0;
    int OnCreate(CREATESTRUCTW* create);
    LRESULT OnChangeActiveTab(WPARAM wParam, LPARAM lParam);

    // Self-deleting: the control's window, a child of the pane's, deletes it after WM_NCDESTROY.
    CMFCBaseTabCtrl* m_pTabWnd = nullptr;
    BOOL m_bSetCaptionTextToTabName = TRUE;
};

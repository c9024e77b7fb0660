#pragma once
// The base of the class library's tab controls: a strip of tabs, one per window it holds, with
// the active tab's window shown in the area beside the strip. Layout, per-tab drawing, label
// setting and insertion are overridable; the active tab may carry a close button; a tab dragged
// past the system's drag distance is reported to the parent (AFX_WM_ON_TABGROUPMOUSEMOVE) and,
// dragged off the strip, detaches from its tabbed pane; tab tips ask the owner for their text
// (AFX_WM_ON_GET_TAB_TOOLTIP).
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"

#include <string>
#include <vector>

class CDC;
class CToolTipCtrl;

// Sent to the control's parent when a tab becomes active: wParam the tab, lParam the control.
extern const UINT AFX_WM_CHANGE_ACTIVE_TAB;
// Sent to the parent while a pressed tab is dragged: wParam the key state, lParam the pointer's
// screen position (x low, y high word). A non-zero answer means the parent dealt with it.
extern const UINT AFX_WM_ON_TABGROUPMOUSEMOVE;
// Sent to the control's owner for a tab's tip text: lParam a CMFCTabToolTipInfo.
extern const UINT AFX_WM_ON_GET_TAB_TOOLTIP;

// The class library's string "Close" (a tab's close button).
inline constexpr UINT IDS_AFXBARRES_CLOSE = 16032;

class CMFCBaseTabCtrl;

struct CMFCTabToolTipInfo {
    std::wstring m_strText;
    CMFCBaseTabCtrl* m_pTabWnd = nullptr;
    int m_nTabIndex = -1;
};

// One tab: its label, window, image, and where it lies.
struct CMFCTabInfo {
    std::wstring m_strText;
    CWnd* m_pWnd = nullptr;
    int m_nImage = -1;
    BOOL m_bVisible = TRUE;
    BOOL m_bIsDetachable = TRUE;
    CRect m_rect;           // in the control's client coordinates; empty while not shown
    int m_nFullWidth = 0;   // the width the tab wants
};

class CMFCBaseTabCtrl : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    // The space beside a label and beside an image, before the display scale.
    static constexpr int AFX_TAB_TEXT_MARGIN = 4;
    static constexpr int AFX_TAB_IMAGE_MARGIN = 4;
    // The side of a tab image, before the display scale.
    static constexpr int AFX_TAB_IMAGE_SIZE = 16;

    CMFCBaseTabCtrl();
    ~CMFCBaseTabCtrl() override;

    // Creates the control's window as a child of `parent`.
    virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, Location location = LOCATION_BOTTOM);

    // --- Tabs ----------------------------------------------------------------------------------------

    void AddTab(CWnd* window, LPCWSTR label, int image = -1, BOOL detachable = TRUE);
    // Inserts the tab of `window` at `position` (clamped); the window becomes the control's
    // child and the first tab becomes active.
    virtual void InsertTab(CWnd* window, LPCWSTR label, int position, int image = -1, BOOL detachable = TRUE);
    // FALSE for an index out of range.
    virtual BOOL SetTabLabel(int tab, const std::wstring& label);
    // Takes the tab out; its window is given back (hidden) to `newParent` or stays a child.
    virtual BOOL RemoveTab(int tab, BOOL recalcLayout = TRUE);
    virtual BOOL ShowTab(int tab, BOOL show = TRUE, BOOL recalcLayout = TRUE);
    int GetTabsNum() const { return static_cast<int>(m_arTabs.size()); }
    int GetVisibleTabsNum() const;
    CWnd* GetTabWnd(int tab) const;
    std::wstring GetTabLabel(int tab) const;
    const CMFCTabInfo* GetTabInfo(int tab) const;
    BOOL IsTabDetachable(int tab) const;
    int GetTabFromHwnd(HWND window) const;
    // Makes tab `tab` active: its window shows, the others hide, the parent is told.
    virtual BOOL SetActiveTab(int tab);
    int GetActiveTab() const { return m_iActiveTab; }
    CWnd* GetActiveWnd() const { return GetTabWnd(m_iActiveTab); }
    // The tab under a point in client coordinates; -1 for none.
    virtual int GetTabFromPoint(CPoint point) const;
    BOOL GetTabRect(int tab, CRect& rect) const;
    int GetHighlightedTab() const { return m_iHighlighted; }

    // --- Look ----------------------------------------------------------------------------------------

    // A control with at most one visible tab shows no strip.
    void HideSingleTab(BOOL hide = TRUE);
    BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    // The active tab carries a close button.
    void EnableActiveTabCloseButton(BOOL enable = TRUE);
    BOOL IsActiveTabCloseButton() const { return m_bActiveTabCloseButton; }
    // The frame around the window area.
    virtual void SetTabBorderSize(int size, BOOL repaint = TRUE);
    int GetTabBorderSize() const { return m_nTabBorderSize; }
    Location GetLocation() const { return m_location; }
    // The height of the strip (0 while it is hidden).
    int GetTabsHeight() const;
    // The strip and the window area at the last layout (client coordinates).
    const CRect& GetTabsRect() const { return m_rectTabsArea; }
    const CRect& GetWndArea() const { return m_rectWndArea; }
    // The close button of the active tab (client coordinates); empty when it shows none.
    CRect GetTabCloseButton() const;
    // How far the strip is scrolled so that the active tab shows.
    int GetTabsOffset() const { return m_nTabsHorzOffset; }

    // --- The overridable layout and drawing ------------------------------------------------------------

    // Places the strip, the tabs and the active window.
    virtual void RecalcLayout();
    // The width tab `tab` wants: its label's width plus the text margins, its image with its
    // margin, and the close button's room on the active tab.
    virtual int GetTabFullWidth(int tab);
    // Draws one tab (its label given) in `rect`.
    virtual void OnDrawTab(CDC* dc, CRect rect, int tab, BOOL active, BOOL highlighted);
    // Draws the whole control.
    virtual void OnDraw(CDC* dc);

    // Whether the object goes with its window (the tab control of a tabbed pane).
    BOOL m_bAutoDelete = FALSE;

    // The tip made for the tab kind; null when none could be made.
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnCancelMode();
    void OnDestroy();
    void PostNcDestroy() override;
    BOOL OnNeedTipText(UINT id, NMHDR* header, LRESULT* result);
    // The tab is dragged off the strip: its tabbed pane detaches it.
    virtual BOOL DetachTab(int tab);
    void UpdateToolTips();

    std::vector<CMFCTabInfo> m_arTabs;
    int m_iActiveTab = -1;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    BOOL m_bCloseButtonPressed = FALSE;
    BOOL m_bHideSingleTab = FALSE;
    BOOL m_bActiveTabCloseButton = FALSE;
    BOOL m_bTracking = FALSE;
    BOOL m_bDragging = FALSE;
    int m_nTabBorderSize = 1;
    int m_nTabsHorzOffset = 0;
    Location m_location = LOCATION_BOTTOM;
    CRect m_rectTabsArea;
    CRect m_rectWndArea;
    CPoint m_ptStart;
    CToolTipCtrl* m_pToolTip = nullptr;
    std::wstring m_strTipText;
    int m_nTipTools = 0;
};

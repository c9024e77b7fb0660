#pragma once
// The gradient look: toolbars are filled with a gradient across their thickness, dock sites and
// panes with the pane gradient, highlighted buttons and menu items with the menu-item highlight
// fill colour. Every colour comes from the global data's (OnUpdateSystemColors); derived looks
// overwrite the fields, and the window-taking getters let them answer per window.
#include "platform/mfc/looks/CMFCVisualManagerOfficeXP.h"

class CWnd;

class CMFCVisualManagerOffice2003 : public CMFCVisualManagerOfficeXP {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCVisualManagerOffice2003() = default;
    ~CMFCVisualManagerOffice2003() override;

    void OnUpdateSystemColors() override;

    void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip, BOOL nonClientArea = FALSE) override;
    void OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect, AFX_BUTTON_STATE state) override;
    void OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor) override;
    void DrawCustomizeButton(CDC* dc, CRect rect, BOOL horizontal, AFX_BUTTON_STATE state, BOOL customize,
                             BOOL moreButtons) override;
    void OnFillAutoHideButtonBackground(CDC* dc, CRect rect, CMFCAutoHideButton* button) override;
    COLORREF OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd* frame, BOOL active) override;
    void OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id, UINT style) override;
    void OnEraseTabsArea(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl) override;
    BOOL GetToolTipInfo(CMFCToolTipInfo& params, UINT type = AFX_TOOLTIP_TYPE_ALL) override;
    void OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                       COLORREF& lineColor) override;

    // The toolbar colours for the bars of `window` (null: any window): the gradient of a
    // horizontal toolbar from its top (light) to its bottom (dark) row, the colour of disabled
    // parts, the gradient of a vertical one from its left (light) to its right (dark) column, the
    // customise button's gradient and the line under a toolbar.
    virtual COLORREF GetToolbarGradientDarkColor(CWnd* window) const;
    virtual COLORREF GetToolbarGradientLightColor(CWnd* window) const;
    virtual COLORREF GetToolbarDisabledColor(CWnd* window) const;
    virtual COLORREF GetToolbarGradientVertDarkColor(CWnd* window) const;
    virtual COLORREF GetToolbarGradientVertLightColor(CWnd* window) const;
    virtual COLORREF GetCustomizeButtonGradientDarkColor(CWnd* window) const;
    virtual COLORREF GetCustomizeButtonGradientLightColor(CWnd* window) const;
    virtual COLORREF GetToolbarBottomLineColor(CWnd* window) const;

    // The pane gradient of dock sites and panes: light at the start, dark at the end.
    COLORREF GetPaneLightColor() const { return m_clrBarGradientLight; }
    COLORREF GetPaneDarkColor() const { return m_clrBarGradientDark; }
    // The fill of a highlighted menu item; a derived look may set its own.
    COLORREF GetMenuItemHighlightFillColor() const { return m_clrHighlightMenuItem; }
    void SetMenuItemHighlightFillColor(COLORREF colour) { m_clrHighlightMenuItem = colour; }
    COLORREF GetOffice2003SeparatorColor() const { return m_clrSeparatorLight; }

protected:
    // A gradient from `first` at the top row (or the left column when `acrossColumns`) to `last`
    // at the bottom row (or the right column).
    static void Gradient2003(CDC* dc, const CRect& rect, COLORREF first, COLORREF last, bool acrossColumns);

    COLORREF m_clrToolBarGradientDark = 0;
    COLORREF m_clrToolBarGradientLight = 0;
    COLORREF m_clrToolbarDisabled = 0;
    COLORREF m_clrToolBarGradientVertDark = 0;
    COLORREF m_clrToolBarGradientVertLight = 0;
    COLORREF m_clrCustomizeButtonGradientDark = 0;
    COLORREF m_clrCustomizeButtonGradientLight = 0;
    COLORREF m_clrToolBarBottomLine = 0;
    COLORREF m_clrBarGradientLight = 0;
    COLORREF m_clrBarGradientDark = 0;
    COLORREF m_clrHighlightMenuItem = 0;
    COLORREF m_clrSeparatorLight = 0;
    COLORREF m_clrCaptionGradientLight = 0;
    COLORREF m_clrCaptionGradientDark = 0;
};

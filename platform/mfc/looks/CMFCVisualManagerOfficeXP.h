#pragma once
// The flat highlight look: bars on a background lighter than the face, menus on a near-window
// colour, highlighted buttons and menu items filled with a pale form of the highlight colour and
// framed in the menu-item border colour. Its colours are worked out from the global data's by
// OnUpdateSystemColors and kept in the fields below, which derived looks recompute or overwrite.
// At 8 bits a pixel or less the mixed colours cannot be shown, and the system colours stand in.
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

class CMFCVisualManagerOfficeXP : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCVisualManagerOfficeXP() = default;
    ~CMFCVisualManagerOfficeXP() override;

    void OnUpdateSystemColors() override;
    void CleanUp() override;

    void OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip, BOOL nonClientArea = FALSE) override;
    void OnDrawSeparator(CDC* dc, CBasePane* bar, CRect rect, BOOL horizontal) override;
    void OnDrawBarGripper(CDC* dc, CRect rectGripper, BOOL horizontal, CBasePane* bar) override;
    void OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect, AFX_BUTTON_STATE state) override;
    void OnDrawFloatingToolbarBorder(CDC* dc, CMFCBaseToolBar* toolBar, CRect rectBorder, CRect rectBorderSize) override;
    COLORREF OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd* frame, BOOL active) override;
    void OnFillAutoHideButtonBackground(CDC* dc, CRect rect, CMFCAutoHideButton* button) override;
    void OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect) override;
    void OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor) override;
    COLORREF GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button) override;
    void OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton* button, CRect rectButton, BOOL highlight, BOOL disabled) override;
    void OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown, BOOL highlighted,
                               CMFCToolBarComboBoxButton* button) override;
    void OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl, BOOL highlighted, BOOL pressed,
                              BOOL disabled) override;
    COLORREF GetTabTextColor(const CMFCBaseTabCtrl* tabCtrl, int tab, BOOL active) override;
    void GetTabFrameColors(const CMFCBaseTabCtrl* tabCtrl, COLORREF& clrDark, COLORREF& clrBlack,
                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow, COLORREF& clrLight,
                           CBrush*& pbrFace, CBrush*& pbrBlack) override;
    void OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id, UINT style) override;
    void OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar* bar, CRect rectSizeBox) override;
    COLORREF OnDrawPaneCaption(CDC* dc, CDockablePane* bar, BOOL active, CRect rectCaption, CRect rectButtons) override;
    COLORREF OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar* bar, CRect rect, BOOL pressed, BOOL highlighted,
                                    BOOL disabled, BOOL hasDropDownArrow, BOOL isSysButton) override;
    void OnEraseTabsArea(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl) override;
    void OnDrawSpinButtons(CDC* dc, CRect rect, int state, BOOL horizontal, CMFCSpinButtonCtrl* spin) override;
    BOOL GetToolTipInfo(CMFCToolTipInfo& params, UINT type = AFX_TOOLTIP_TYPE_ALL) override;
    void OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                       COLORREF& lineColor) override;
    void OnDrawToolTipSeparator(CDC* dc, CMFCToolTipCtrl* toolTip, int x1, int x2, int y) override;
    COLORREF GetToolTipTextColor(CMFCToolTipCtrl* toolTip) override;

    // The colours of the look, as OnUpdateSystemColors left them.
    COLORREF GetMenuLightColor() const { return m_clrMenuLight; }
    COLORREF GetBarBackgroundColor() const { return m_clrBarBkgnd; }
    COLORREF GetHighlightColor() const { return m_clrHighlight; }
    COLORREF GetHighlightDownColor() const { return m_clrHighlightDn; }
    COLORREF GetHighlightCheckedColor() const { return m_clrHighlightChecked; }
    COLORREF GetMenuItemBorderColor() const { return m_clrMenuItemBorder; }
    COLORREF GetSeparatorColor() const { return m_clrSeparator; }
    COLORREF GetPaneBorderColor() const { return m_clrPaneBorder; }
    COLORREF GetMenuBorderColor() const { return m_clrMenuBorder; }
    COLORREF GetInactiveTabTextColor() const { return m_clrInactiveTabText; }
    COLORREF GetMenuRarelyUsedColor() const { return m_clrMenuRarelyUsed; }
    COLORREF GetGripperColor() const { return m_clrGripper; }
    COLORREF GetFloatingToolbarBorderColor() const { return m_clrFloatToolBarBorder; }
    // The colour a window of this look is filled with (see CMFCVisualManagerOffice2003).
    virtual COLORREF GetWindowColor() const { return m_clrWindow; }

    // Whether the look's mixed colours are shown: more than 8 bits a pixel.
    static BOOL IsHighColorDisplay();

protected:
    // The colours and the objects made of them. Derived looks recompute them after calling this
    // class's OnUpdateSystemColors and then call RebuildBrushes.
    COLORREF m_clrWindow = 0;
    COLORREF m_clrMenuLight = 0;
    COLORREF m_clrBarBkgnd = 0;
    COLORREF m_clrMenuRarelyUsed = 0;
    COLORREF m_clrInactiveTabText = 0;
    COLORREF m_clrHighlight = 0;
    COLORREF m_clrHighlightDn = 0;
    COLORREF m_clrHighlightChecked = 0;
    COLORREF m_clrMenuItemBorder = 0;
    COLORREF m_clrSeparator = 0;
    COLORREF m_clrPaneBorder = 0;
    COLORREF m_clrMenuBorder = 0;
    COLORREF m_clrGripper = 0;
    COLORREF m_clrFloatToolBarBorder = 0;
    COLORREF m_clrTabBack = 0;
    int m_nMenuBorderSize = 1;

    CBrush m_brMenuLight;
    CBrush m_brBarBkgnd;
    CBrush m_brHighlight;
    CBrush m_brHighlightDn;
    CBrush m_brHighlightChecked;
    CBrush m_brFloatToolBarBorder;
    CBrush m_brTabBack;

    // `percentOfA` % of `a` and the rest of `b`, per channel, truncated.
    static COLORREF Blend(COLORREF a, COLORREF b, int percentOfA);
    // Makes the brushes again from the colour fields.
    void RebuildBrushes();
};

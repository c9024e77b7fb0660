// The dark theme's bars, menus and status bars.
#include "ui/themes/CVisualManagerDark.h"

void CVisualManagerDark::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                                             BOOL nonClientArea)
{
    CVisualManagerFlat::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
}

void CVisualManagerDark::OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect)
{
    CVisualManagerFlat::OnDrawMenuBorder(dc, menu, rect);
}

void CVisualManagerDark::OnDrawSeparator(CDC* dc, CBasePane* bar, CRect rect, BOOL horizontal)
{
    CVisualManagerFlat::OnDrawSeparator(dc, bar, rect, horizontal);
}

void CVisualManagerDark::OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id, UINT style)
{
    CVisualManagerFlat::OnDrawStatusBarPaneBorder(dc, bar, rectPane, id, style);
}

COLORREF CVisualManagerDark::GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane)
{
    return CVisualManagerFlat::GetStatusBarPaneTextColor(bar, pane);
}

void CVisualManagerDark::OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar* bar, CRect rectSizeBox)
{
    CVisualManagerFlat::OnDrawStatusBarSizeBox(dc, bar, rectSizeBox);
}

void CVisualManagerDark::OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect, AFX_BUTTON_STATE state)
{
    CVisualManagerFlat::OnFillButtonInterior(dc, button, rect, state);
}

void CVisualManagerDark::OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor)
{
    CVisualManagerFlat::OnHighlightMenuItem(dc, button, rect, textColor);
}

COLORREF CVisualManagerDark::GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button)
{
    return CVisualManagerFlat::GetHighlightedMenuItemTextColor(button);
}

COLORREF CVisualManagerDark::GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled)
{
    return CVisualManagerFlat::GetMenuItemTextColor(button, highlighted, disabled);
}

void CVisualManagerDark::OnDrawMenuCheck(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, BOOL highlight,
                                         BOOL isRadio)
{
    CVisualManagerFlat::OnDrawMenuCheck(dc, button, rect, highlight, isRadio);
}

void CVisualManagerDark::OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton* button, CRect rectButton,
                                              BOOL highlight, BOOL disabled)
{
    CVisualManagerFlat::OnDrawMenuItemButton(dc, button, rectButton, highlight, disabled);
}

COLORREF CVisualManagerDark::GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state)
{
    return CVisualManagerFlat::GetToolbarButtonTextColor(button, state);
}

void CVisualManagerDark::OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed)
{
    CVisualManagerFlat::OnDrawOutlookPageButtonBorder(dc, rectButton, highlighted, pressed);
}

BOOL CVisualManagerDark::GetStatusBarRenderers(CWnd* window, CMFCControlRenderer*& back,
                                               CMFCControlRenderer*& backExtended)
{
    return CVisualManagerFlat::GetStatusBarRenderers(window, back, backExtended);
}

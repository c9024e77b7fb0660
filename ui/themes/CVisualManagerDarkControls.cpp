// The dark theme's controls on bars, tabs and spin buttons. Until they are drawn dark here they
// are drawn as the styled look draws them.
#include "ui/themes/CVisualManagerDark.h"

void CVisualManagerDark::OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown, BOOL highlighted,
                                               CMFCToolBarComboBoxButton* button)
{
    CVisualManagerFlat::OnDrawComboDropButton(dc, rect, disabled, droppedDown, highlighted, button);
}

void CVisualManagerDark::OnDrawToolBarDropDownArrow(CDC*, CRect, BOOL, BOOL, BOOL, CMFCToolBarMenuButton*) {}

void CVisualManagerDark::OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl, BOOL highlighted,
                                              BOOL pressed, BOOL disabled)
{
    CVisualManagerFlat::OnDrawTabCloseButton(dc, rect, tabCtrl, highlighted, pressed, disabled);
}

void CVisualManagerDark::GetTabFrameColors(const CMFCBaseTabCtrl* tabCtrl, COLORREF& clrDark, COLORREF& clrBlack,
                                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                           COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    CVisualManagerFlat::GetTabFrameColors(tabCtrl, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                          pbrFace, pbrBlack);
}

COLORREF CVisualManagerDark::OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar* bar, CRect rect, BOOL pressed,
                                                    BOOL highlighted, BOOL disabled, BOOL hasDropDownArrow,
                                                    BOOL isSysButton)
{
    return CVisualManagerFlat::OnFillCaptionBarButton(dc, bar, rect, pressed, highlighted, disabled, hasDropDownArrow,
                                                      isSysButton);
}

void CVisualManagerDark::OnDrawSpinButtons(CDC* dc, CRect rect, int state, BOOL horizontal, CMFCSpinButtonCtrl* spin)
{
    CVisualManagerFlat::OnDrawSpinButtons(dc, rect, state, horizontal, spin);
}

void CVisualManagerDark::DrawCustomizeButton(CDC* dc, CRect rect, BOOL horizontal, AFX_BUTTON_STATE state,
                                             BOOL customize, BOOL moreButtons)
{
    CVisualManagerFlat::DrawCustomizeButton(dc, rect, horizontal, state, customize, moreButtons);
}

COLORREF CVisualManagerDark::GetToolbarGradientDarkColor(CWnd* window) const
{
    return CVisualManagerFlat::GetToolbarGradientDarkColor(window);
}

COLORREF CVisualManagerDark::GetToolbarGradientLightColor(CWnd* window) const
{
    return CVisualManagerFlat::GetToolbarGradientLightColor(window);
}

COLORREF CVisualManagerDark::GetToolbarDisabledColor(CWnd* window) const
{
    return CVisualManagerFlat::GetToolbarDisabledColor(window);
}

COLORREF CVisualManagerDark::GetToolbarGradientVertDarkColor(CWnd* window) const
{
    return CVisualManagerFlat::GetToolbarGradientVertDarkColor(window);
}

COLORREF CVisualManagerDark::GetToolbarGradientVertLightColor(CWnd* window) const
{
    return CVisualManagerFlat::GetToolbarGradientVertLightColor(window);
}

COLORREF CVisualManagerDark::GetCustomizeButtonGradientDarkColor(CWnd* window) const
{
    return CVisualManagerFlat::GetCustomizeButtonGradientDarkColor(window);
}

COLORREF CVisualManagerDark::GetCustomizeButtonGradientLightColor(CWnd* window) const
{
    return CVisualManagerFlat::GetCustomizeButtonGradientLightColor(window);
}

COLORREF CVisualManagerDark::GetToolbarBottomLineColor(CWnd* window) const
{
    return CVisualManagerFlat::GetToolbarBottomLineColor(window);
}

/*
 * Paints toolbars, menus, captions, status bars and tooltips with gradients and flat highlight
 * fills mixed from a few system colours. OnUpdateSystemColors turns the global data's colours into
 * the m_clr fields, and the drawing hooks then read those fields, so it has to run before anything
 * is drawn; CMFCVisualManager::GetInstance sees to that when it makes the instance. Toolbar and
 * customise-button colours are fetched through virtual getters that take a window, while pane,
 * caption and separator colours are read straight from the fields. The gradients go through
 * Gradient2003, which fixes which end gets which colour.
 */
#include "platform/mfc/looks/CMFCVisualManagerOffice2003.h"

#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMenuImages.h"

#include <algorithm>

// SetDefaultManager accepts a class only when its record derives from CMFCVisualManager and has a
// factory, so this record is what lets the look be chosen for a thread.
const CRuntimeClass CMFCVisualManagerOffice2003::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCVisualManagerOffice2003, CMFCVisualManagerOfficeXP>("CMFCVisualManagerOffice2003");

// Callers name the colours in reading order, top to bottom or left to right. For rows the two are
// swapped on the way to FillGradient, so a caller that swapped them itself would turn the gradient
// upside down.
void CMFCVisualManagerOffice2003::Gradient2003(CDC* dc, const CRect& rect, COLORREF first, COLORREF last,
                                               bool acrossColumns)
{
    CDrawingManager drawing(*dc);
    // FillGradient starts at the bottom row of horizontal bands and at the left column of
    // vertical ones.
    if (acrossColumns)
        drawing.FillGradient(rect, first, last, FALSE);
    else
        drawing.FillGradient(rect, last, first, TRUE);
}

CMFCVisualManagerOffice2003::~CMFCVisualManagerOffice2003() = default;

// Recomputes the whole palette from the current global data. Derived looks call this first and
// then overwrite fields, so values set earlier through SetMenuItemHighlightFillColor are lost at
// each rebuild.
void CMFCVisualManagerOffice2003::OnUpdateSystemColors()
{
    // The base must run first: m_clrHighlight is used below but not set here, and m_clrWindow is
    // replaced at the end, which a later base call could undo.
    CMFCVisualManagerOfficeXP::OnUpdateSystemColors();
    const CGlobalData& data = GetGlobalData();
    const COLORREF face = data.clrBarFace;
    const COLORREF window = data.clrWindow;
    const COLORREF shadow = data.clrBarShadow;
    if (IsHighColorDisplay()) {
        m_clrToolBarGradientLight = Blend(window, face, 70);
        m_clrToolBarGradientDark = Blend(face, shadow, 85);
        // Vertical toolbars start with the same pair as horizontal ones. They have fields of their
        // own so that a derived look can part them.
        m_clrToolBarGradientVertLight = m_clrToolBarGradientLight;
        m_clrToolBarGradientVertDark = m_clrToolBarGradientDark;
        m_clrToolbarDisabled = Blend(face, window, 60);
        m_clrCustomizeButtonGradientLight = Blend(face, shadow, 60);
        m_clrCustomizeButtonGradientDark = shadow;
        m_clrToolBarBottomLine = CDrawingManager::PixelAlpha(shadow, 90);
        m_clrBarGradientLight = Blend(window, face, 40);
        m_clrBarGradientDark = face;
        m_clrHighlightMenuItem = m_clrHighlight;
        m_clrSeparatorLight = CDrawingManager::PixelAlpha(shadow, 110);
        m_clrCaptionGradientLight = Blend(face, shadow, 50);
        m_clrCaptionGradientDark = shadow;
    } else {
        // Without high colour, both ends of each gradient get the same colour. The drawing hooks
        // therefore need no test of the display: Gradient2003 is still called and gives one flat
        // colour.
        m_clrToolBarGradientLight = m_clrToolBarGradientDark = face;
        m_clrToolBarGradientVertLight = m_clrToolBarGradientVertDark = face;
        m_clrToolbarDisabled = face;
        m_clrCustomizeButtonGradientLight = m_clrCustomizeButtonGradientDark = shadow;
        m_clrToolBarBottomLine = shadow;
        m_clrBarGradientLight = m_clrBarGradientDark = face;
        m_clrHighlightMenuItem = m_clrHighlight;
        m_clrSeparatorLight = shadow;
        m_clrCaptionGradientLight = m_clrCaptionGradientDark = shadow;
    }
    // Stands after both branches because it copies the pane light colour that either of them has
    // just set. It replaces the value the base left in the field.
    m_clrWindow = m_clrBarGradientLight;
}

// The window is ignored here, so one answer serves all windows. Drawing code that has a bar passes
// it on, and code without one passes null, so an override must cope with null.
COLORREF CMFCVisualManagerOffice2003::GetToolbarGradientDarkColor(CWnd*) const { return m_clrToolBarGradientDark; }
COLORREF CMFCVisualManagerOffice2003::GetToolbarGradientLightColor(CWnd*) const { return m_clrToolBarGradientLight; }
COLORREF CMFCVisualManagerOffice2003::GetToolbarDisabledColor(CWnd*) const { return m_clrToolbarDisabled; }
COLORREF CMFCVisualManagerOffice2003::GetToolbarGradientVertDarkColor(CWnd*) const { return m_clrToolBarGradientVertDark; }
COLORREF CMFCVisualManagerOffice2003::GetToolbarGradientVertLightColor(CWnd*) const { return m_clrToolBarGradientVertLight; }
COLORREF CMFCVisualManagerOffice2003::GetCustomizeButtonGradientDarkColor(CWnd*) const { return m_clrCustomizeButtonGradientDark; }
COLORREF CMFCVisualManagerOffice2003::GetCustomizeButtonGradientLightColor(CWnd*) const { return m_clrCustomizeButtonGradientLight; }
COLORREF CMFCVisualManagerOffice2003::GetToolbarBottomLineColor(CWnd*) const { return m_clrToolBarBottomLine; }

// Tries the kinds of bar from special to general: popup menu, status bar, docked toolbar, floating
// toolbar, then anything else. The clip rectangle and the non-client flag are not used. A null bar
// is allowed and ends in the last case, the pane gradient.
void CMFCVisualManagerOffice2003::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect, BOOL)
{
    if (dc == nullptr || rectClient.IsRectEmpty())
        return;
    if (const auto* menuBar = dynamic_cast<const CMFCPopupMenuBar*>(bar); menuBar != nullptr) {
        // The flat menu colour covers the whole client area first and the side bars are painted
        // over it; the other order would wipe them out.
        dc->FillSolidRect(&rectClient, m_clrMenuLight);
        for (const CRect& side : menuBar->GetSideBarRects())
            Gradient2003(dc, side, GetToolbarGradientLightColor(bar), GetToolbarGradientDarkColor(bar), true);
        return;
    }
    if (bar != nullptr && (bar->IsKindOf(&CMFCStatusBar::kRuntimeClass) || bar->IsKindOf(&CMFCRibbonStatusBar::kRuntimeClass))) {
        // Status bars run from light at the top to dark at the bottom; the extended part of a
        // ribbon status bar the other way, so that it stands apart.
        Gradient2003(dc, rectClient, GetToolbarGradientLightColor(bar), GetToolbarGradientDarkColor(bar), false);
        // IntersectRect cuts the extended part to the bar and answers FALSE when they do not
        // overlap, which skips the second gradient. With a client area from x = 0 to 500 and an
        // extended part from 400 to 600, only 400 to 500 is painted in reverse.
        CRect extended;
        if (const auto* ribbon = dynamic_cast<const CMFCRibbonStatusBar*>(bar);
            ribbon != nullptr && ribbon->GetExtendedArea(extended) && extended.IntersectRect(&extended, &rectClient))
            Gradient2003(dc, extended, GetToolbarGradientDarkColor(bar), GetToolbarGradientLightColor(bar), false);
        return;
    }
    // The gradient spans the whole bar, whatever part of it is being repainted; the DC's own
    // clip keeps the rest as it is.
    if (bar != nullptr && bar->IsKindOf(&CMFCToolBar::kRuntimeClass) && !bar->IsFloating()) {
        // The gradient follows the bar's thickness: a horizontal bar runs light to dark from top
        // to bottom, a vertical one from left to right with the Vert colours.
        if (bar->IsHorizontal())
            Gradient2003(dc, rectClient, GetToolbarGradientLightColor(bar), GetToolbarGradientDarkColor(bar), false);
        else
            Gradient2003(dc, rectClient, GetToolbarGradientVertLightColor(bar), GetToolbarGradientVertDarkColor(bar), true);
    } else if (bar != nullptr && bar->IsKindOf(&CMFCToolBar::kRuntimeClass)) {
        // A floating toolbar gets the light colour alone, with no gradient.
        dc->FillSolidRect(&rectClient, GetToolbarGradientLightColor(bar));
    } else {
        // Reached for bars that are neither menus, status bars nor toolbars, and for a null bar.
        // The gradient runs from left to right even when the bar is horizontal.
        Gradient2003(dc, rectClient, m_clrBarGradientLight, m_clrBarGradientDark, true);
    }
}

void CMFCVisualManagerOffice2003::OnFillButtonInterior(CDC* dc, CMFCToolBarButton*, CRect rect, AFX_BUTTON_STATE state)
{
    // A regular button paints nothing, so the bar's background, already drawn beneath it, shows
    // through.
    if (dc == nullptr || state == ButtonsIsRegular || rect.IsRectEmpty())
        return;
    dc->FillSolidRect(&rect, state == ButtonsIsPressed ? m_clrHighlightDn : m_clrHighlightMenuItem);
    // Drawn after the fill because the frame lies inside the same rectangle. Passing one colour
    // for both edge pairs gives a flat one-pixel frame in place of a raised one.
    dc->Draw3dRect(&rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
}

void CMFCVisualManagerOffice2003::OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor)
{
    if (dc != nullptr && !rect.IsRectEmpty()) {
        dc->FillSolidRect(&rect, m_clrHighlightMenuItem);
        dc->Draw3dRect(&rect, m_clrMenuItemBorder, m_clrMenuItemBorder);
    }
    // Set outside the drawing test, so the caller gets a usable text colour even with no DC or an
    // empty rectangle.
    textColor = GetHighlightedMenuItemTextColor(button);
}

void CMFCVisualManagerOffice2003::DrawCustomizeButton(CDC* dc, CRect rect, BOOL horizontal, AFX_BUTTON_STATE state,
                                                      BOOL customize, BOOL moreButtons)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // At rest the button has a gradient along the toolbar's own direction, hence the negated flag:
    // a horizontal bar gives rows from light at the top to dark at the bottom. Pressed and
    // highlighted states are flat fills.
    if (state == ButtonsIsRegular)
        Gradient2003(dc, rect, GetCustomizeButtonGradientLightColor(nullptr), GetCustomizeButtonGradientDarkColor(nullptr),
                     !horizontal);
    else
        dc->FillSolidRect(&rect, state == ButtonsIsPressed ? m_clrHighlightDn : m_clrHighlightMenuItem);
    // The glyphs go on last, over the background. They are white on the resting gradient and black
    // on the flat highlight fills, so their colour must change together with the branch above.
    DrawCustomizeGlyphs(dc, rect, horizontal, customize, moreButtons,
                        state == ButtonsIsRegular ? CMenuImages::ImageWhite : CMenuImages::ImageBlack);
}

void CMFCVisualManagerOffice2003::OnFillAutoHideButtonBackground(CDC* dc, CRect rect, CMFCAutoHideButton*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // Runs from top to bottom whichever side the button is docked at, since no orientation is
    // passed in. The frame follows so that the gradient does not cover it.
    Gradient2003(dc, rect, m_clrBarGradientLight, m_clrBarGradientDark, false);
    dc->Draw3dRect(&rect, m_clrPaneBorder, m_clrPaneBorder);
}

// Fills the caption and answers the colour for its text. The answer does not depend on the DC, so
// a caller may pass null just to ask for the colour.
COLORREF CMFCVisualManagerOffice2003::OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd*, BOOL active)
{
    if (dc != nullptr && !rectCaption.IsRectEmpty()) {
        if (active)
            dc->FillSolidRect(&rectCaption, m_clrHighlightMenuItem);
        else
            Gradient2003(dc, rectCaption, m_clrCaptionGradientLight, m_clrCaptionGradientDark, false);
    }
    // Each text colour belongs to one fill above: bar text on the flat highlight of an active
    // caption, the bar highlight colour on the shadow gradient of an inactive one.
    return active ? GetGlobalData().clrBarText : GetGlobalData().clrBarHilite;
}

void CMFCVisualManagerOffice2003::OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar*, CRect rectPane, UINT, UINT style)
{
    if (dc == nullptr || rectPane.IsRectEmpty() || (style & SBPS_NOBORDERS) != 0)
        return;
    // Panes lie on the bar's gradient, parted by a separator at their right edge.
    const int height = std::max(0, rectPane.Height() - 2);
    // Two one-pixel columns side by side make the separator, each one pixel short at top and
    // bottom. A pane from x = 100 to 200 and y = 0 to 20 gets them at x = 198 and x = 199, from y
    // = 1 and 18 high. A pane lower than two pixels gives height 0, not a negative one.
    dc->FillSolidRect(rectPane.right - 2, rectPane.top + 1, 1, height, m_clrSeparatorLight);
    dc->FillSolidRect(rectPane.right - 1, rectPane.top + 1, 1, height, GetGlobalData().clrBarHilite);
}

// Uses the pane colours, so the tabs area matches auto-hide buttons, which have the same
// top-to-bottom gradient.
void CMFCVisualManagerOffice2003::OnEraseTabsArea(CDC* dc, CRect rect, const CMFCBaseTabCtrl*)
{
    if (dc != nullptr && !rect.IsRectEmpty())
        Gradient2003(dc, rect, m_clrBarGradientLight, m_clrBarGradientDark, false);
}

BOOL CMFCVisualManagerOffice2003::GetToolTipInfo(CMFCToolTipInfo& params, UINT type)
{
    // The base fills in the parameters first and only the two fill colours are replaced
    // afterwards. Its own answer is dropped: this look always reports TRUE.
    CMFCVisualManagerOfficeXP::GetToolTipInfo(params, type);
    params.m_clrFill = GetGlobalData().clrWindow;
    params.m_clrFillGradient = m_clrBarGradientLight;
    return TRUE;
}

void CMFCVisualManagerOffice2003::OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect,
                                                COLORREF& textColor, COLORREF& lineColor)
{
    // The rectangle is a plain RECT, so emptiness is tested by hand. The two colours are those
    // GetToolTipInfo reports, and should be changed together with them.
    if (dc != nullptr && rect.right > rect.left && rect.bottom > rect.top)
        Gradient2003(dc, CRect(rect), GetGlobalData().clrWindow, m_clrBarGradientLight, false);
    // Both output colours are set even when nothing was painted, so the caller can use them
    // without a check.
    textColor = GetToolTipTextColor(toolTip);
    lineColor = m_clrMenuBorder;
}

// The dark theme's controls on bars, tabs and spin buttons, and the toolbar colours it answers
// per window. The glyphs are drawn in the menu images' light states, since they stand on dark
// faces; without a loaded style, or at 8 bits a pixel or less, the styled look draws.
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CRgn.h"
#include "platform/mfc/docking/CMFCBaseTabCtrl.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "ui/themes/CVisualManagerDark.h"

#include <array>

namespace {

constexpr std::size_t kComboButton = StyleImageIndex("COMBO/BUTTON", "IMAGE");

// The text of caption-bar buttons in windows drawn with the light set: dark blue on the light
// faces.
constexpr COLORREF kLightCaptionBarButtonText = RGB(0, 20, 110);

// The space on either side of a customise-button glyph along the bar, at scale 1.
constexpr int kCustomizeButtonMargin = 2;

// The state of a glyph on a dark face: grey when disabled, white when highlighted, else light
// grey (the styled look draws black at rest).
CMenuImages::IMAGE_STATE DarkGlyphState(bool disabled, bool highlighted)
{
    if (disabled)
        return CMenuImages::ImageGray;
    return highlighted ? CMenuImages::ImageWhite : CMenuImages::ImageLtGray;
}

// Whether the controls get the dark drawing: a style is loaded and its mixed colours show.
bool DrawsDarkControls(const CVisualManagerDark& look)
{
    return look.IsStyleLoaded() != FALSE && CVisualManagerDark::IsHighColorDisplay() != FALSE;
}

// Whether `window` gets the light set's colours: it is drawn with the light set, and the dark
// scheme was read (its edit brush is made with it). Before that the light set holds no colours
// and the scheme's stand in.
bool TakesLightSetColours(CWnd* window, const DarkSchemeResult& scheme)
{
    return scheme.editBackgroundBrush.GetSafeHandle() != nullptr && CVisualManagerDark::UsesLightSet(window);
}

// A one-pixel frame just inside `rect`.
void FramePixel(CDC* dc, const CRect& rect, COLORREF colour)
{
    dc->Draw3dRect(&rect, colour, colour);
}

}

void CVisualManagerDark::OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown, BOOL highlighted,
                                               CMFCToolBarComboBoxButton* button)
{
    CMFCControlRenderer* renderer = DrawsDarkControls(*this) ? LoadedRenderer(kComboButton) : nullptr;
    if (dc == nullptr || renderer == nullptr || rect.IsRectEmpty()) {
        CVisualManagerFlat::OnDrawComboDropButton(dc, rect, disabled, droppedDown, highlighted, button);
        return;
    }
    DrawComboDropButtonFace(dc, rect, *renderer, disabled, droppedDown, highlighted);
    CMenuImages::Draw(dc, CMenuImages::IdArrowDown, rect, DarkGlyphState(disabled != FALSE, highlighted != FALSE));
}

void CVisualManagerDark::OnDrawToolBarDropDownArrow(CDC* dc, CRect rect, BOOL highlighted, BOOL pushed, BOOL disabled,
                                                    CMFCToolBarMenuButton* button)
{
    if (!DrawsDarkControls(*this)) {
        CVisualManagerFlat::OnDrawToolBarDropDownArrow(dc, rect, highlighted, pushed, disabled, button);
        return;
    }
    DrawToolBarDropDownArrow(dc, rect, DarkGlyphState(disabled != FALSE, highlighted != FALSE));
}

void CVisualManagerDark::OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl* tabCtrl, BOOL highlighted,
                                              BOOL pressed, BOOL disabled)
{
    if (dc == nullptr || rect.IsRectEmpty() || !DrawsDarkControls(*this)) {
        CVisualManagerFlat::OnDrawTabCloseButton(dc, rect, tabCtrl, highlighted, pressed, disabled);
        return;
    }
    if (highlighted) {
        dc->FillRect(&rect, pressed ? &m_brHighlightDn : &m_brHighlight);
        CMenuImages::Draw(dc, CMenuImages::IdClose, rect, CMenuImages::ImageWhite);
        FramePixel(dc, rect, m_clrMenuItemBorder);
        return;
    }
    // The active tab is the light one: its cross is dark, the others' light.
    CRect active;
    const bool onActiveTab = tabCtrl != nullptr && tabCtrl->GetTabRect(tabCtrl->GetActiveTab(), active) &&
                             active.PtInRect(rect.CenterPoint());
    CMenuImages::Draw(dc, CMenuImages::IdClose, rect,
                      onActiveTab ? CMenuImages::ImageDkGray : CMenuImages::ImageLtGray);
}

void CVisualManagerDark::GetTabFrameColors(const CMFCBaseTabCtrl* tabCtrl, COLORREF& clrDark, COLORREF& clrBlack,
                                           COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                           COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    CVisualManagerFlat::GetTabFrameColors(tabCtrl, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                          pbrFace, pbrBlack);
    // The system's dark shadow is near black, too hard against the grey bars: the scheme's own.
    if (IsStyleLoaded())
        clrBlack = m_globals.barDkShadow;
}

COLORREF CVisualManagerDark::OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar* bar, CRect rect, BOOL pressed,
                                                    BOOL highlighted, BOOL disabled, BOOL hasDropDownArrow,
                                                    BOOL isSysButton)
{
    const COLORREF text = CVisualManagerFlat::OnFillCaptionBarButton(dc, bar, rect, pressed, highlighted, disabled,
                                                                     hasDropDownArrow, isSysButton);
    // No caption-bar window class exists, so the only bar handed in is none, and a missing
    // window is drawn with the light set.
    if (bar == nullptr && DrawsDarkControls(*this) && UsesLightSet(nullptr))
        return kLightCaptionBarButtonText;
    return text;
}

void CVisualManagerDark::OnDrawSpinButtons(CDC* dc, CRect rect, int state, BOOL horizontal, CMFCSpinButtonCtrl* spin)
{
    if (dc == nullptr || rect.IsRectEmpty() || !DrawsDarkControls(*this)) {
        CVisualManagerFlat::OnDrawSpinButtons(dc, rect, state, horizontal, spin);
        return;
    }
    // A spin button is drawn as the combo box's drop button beside it: the style's button
    // colours, the disabled pair when disabled.
    for (const SpinHalf& half : GetSpinHalves(rect, state, horizontal)) {
        if (half.pressed) {
            dc->FillRect(&half.rect, &m_brHighlightDn);
        } else if (half.highlighted) {
            dc->FillRect(&half.rect, &m_brHighlight);
        } else {
            dc->FillSolidRect(&half.rect, half.disabled ? m_combo.gradientStartDisabled : m_combo.gradientStartNormal);
            FramePixel(dc, half.rect, half.disabled ? m_combo.btnBorderDisabled : m_combo.btnBorderNormal);
        }
        CMenuImages::Draw(dc, half.arrow, half.rect, DarkGlyphState(half.disabled, half.highlighted));
        if (half.highlighted)
            FramePixel(dc, half.rect, m_combo.btnBorderHighlighted);
    }
}

void CVisualManagerDark::DrawCustomizeButton(CDC* dc, CRect rect, BOOL horizontal, AFX_BUTTON_STATE state,
                                             BOOL customize, BOOL moreButtons)
{
    if (dc == nullptr || rect.IsRectEmpty() || !DrawsDarkControls(*this)) {
        CVisualManagerFlat::DrawCustomizeButton(dc, rect, horizontal, state, customize, moreButtons);
        return;
    }
    const bool hot = state != ButtonsIsRegular;
    // The button's near end is cut at a slant, so that it reads as a tab folded over the bar.
    const int l = rect.left;
    const int t = rect.top;
    const int r = rect.right;
    const int b = rect.bottom;
    const std::array<POINT, 6> outline =
        horizontal ? std::array<POINT, 6>{{{l, t}, {l + 2, t + 1}, {l + 3, b - 3}, {l, b}, {r, b}, {r, t}}}
                   : std::array<POINT, 6>{{{l, t}, {l + 3, t + 2}, {r - 3, t + 3}, {r, t}, {r, b}, {l, b}}};
    // The clip is in device units; the outline in the DC's logical ones.
    const CSize shift = dc->GetViewportOrg() - dc->GetWindowOrg();
    std::array<POINT, 6> device = outline;
    for (POINT& point : device) {
        point.x += shift.cx;
        point.y += shift.cy;
    }
    CRgn clip;
    const int saved = dc->SaveDC();
    if (clip.CreatePolygonRgn(device.data(), static_cast<int>(device.size()), WINDING)) {
        // Within what the caller's clip already allows.
        CRgn allowed;
        CRect box;
        dc->GetClipBox(&box);
        box.OffsetRect(shift);
        if (allowed.CreateRectRgnIndirect(&box))
            clip.CombineRgn(&clip, &allowed, RGN_AND);
        dc->SelectClipRgn(&clip);
    }
    // Along the bar: from its start to its end.
    const COLORREF first = hot ? m_globals.highlightGradientDark : m_clrCustomizeButtonGradientDark;
    const COLORREF last = hot ? m_globals.highlightGradientLight : m_clrCustomizeButtonGradientLight;
    Gradient2003(dc, rect, first, last, horizontal != FALSE);
    dc->RestoreDC(saved);

    if (horizontal) {
        rect.left += 2;
        rect.DeflateRect(0, 2);
    } else {
        rect.top += 2;
        rect.DeflateRect(2, 0);
    }
    const CMenuImages::IMAGE_STATE image = hot ? CMenuImages::ImageWhite : CMenuImages::ImageLtGray;
    const int margin = 2 * Scaled(kCustomizeButtonMargin);
    if (customize) {
        const auto id = horizontal ? CMenuImages::IdCustomizeArrowDown : CMenuImages::IdCustomizeArrowLeft;
        const CSize size = CMenuImages::Size(id);
        const CRect cell = horizontal ? CRect{rect.left, rect.bottom - (margin + size.cy), rect.right, rect.bottom}
                                      : CRect{rect.right - (margin + size.cx), rect.top, rect.right, rect.bottom};
        CMenuImages::Draw(dc, id, cell, image);
    }
    if (moreButtons) {
        const auto id = horizontal ? CMenuImages::IdCustomizeMoreButtonsHorz : CMenuImages::IdCustomizeMoreButtonsVert;
        const CSize size = CMenuImages::Size(id);
        const CRect cell = horizontal ? CRect{rect.left, rect.top, rect.right, rect.top + margin + size.cy}
                                      : CRect{rect.left, rect.top, rect.left + margin + size.cx, rect.bottom};
        CMenuImages::Draw(dc, id, cell, image);
    }
}

COLORREF CVisualManagerDark::GetToolbarGradientDarkColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarGradientDark
                                                  : CVisualManagerFlat::GetToolbarGradientDarkColor(window);
}

COLORREF CVisualManagerDark::GetToolbarGradientLightColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarGradientLight
                                                  : CVisualManagerFlat::GetToolbarGradientLightColor(window);
}

COLORREF CVisualManagerDark::GetToolbarDisabledColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarDisabled
                                                  : CVisualManagerFlat::GetToolbarDisabledColor(window);
}

COLORREF CVisualManagerDark::GetToolbarGradientVertDarkColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarGradientVertDark
                                                  : CVisualManagerFlat::GetToolbarGradientVertDarkColor(window);
}

COLORREF CVisualManagerDark::GetToolbarGradientVertLightColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarGradientVertLight
                                                  : CVisualManagerFlat::GetToolbarGradientVertLightColor(window);
}

COLORREF CVisualManagerDark::GetCustomizeButtonGradientDarkColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarCustomizeGradientDark
                                                  : CVisualManagerFlat::GetCustomizeButtonGradientDarkColor(window);
}

COLORREF CVisualManagerDark::GetCustomizeButtonGradientLightColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarCustomizeGradientLight
                                                  : CVisualManagerFlat::GetCustomizeButtonGradientLightColor(window);
}

COLORREF CVisualManagerDark::GetToolbarBottomLineColor(CWnd* window) const
{
    return TakesLightSetColours(window, m_scheme) ? m_lightSet.toolbarBottomLine
                                                  : CVisualManagerFlat::GetToolbarBottomLineColor(window);
}

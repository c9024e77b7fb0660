// The dark theme's popup menus: their frames by where the chain was opened from, and the items
// of light-set windows in the light set.
#include "ui/themes/CVisualManagerDark.h"

#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"

#include <algorithm>

namespace {

// A null button counts as enabled, so the item hooks below can choose a renderer or a state
// without checking it first.
bool IsDisabled(const CMFCToolBarMenuButton* button)
{
    return button != nullptr && (button->GetStyle() & TBBS_DISABLED) != 0;
}

// Null for a missing button, in which case DrawsLight decides without a window.
CWnd* ParentOf(const CMFCToolBarMenuButton* button)
{
    return button != nullptr ? button->GetParentWnd() : nullptr;
}

}

// Draws two nested one-pixel frames and then a one-pixel strip down the left inside them. For a
// rect of (0, 0, 100, 50) the outer frame runs along its edge, the inner one along (1, 1, 99, 49),
// and the strip covers x 2 to 3, y 2 to 48.
void CVisualManagerDark::OnDrawMenuBorder(CDC* dc, CMFCPopupMenu* menu, CRect rect)
{
    if (dc == nullptr || menu == nullptr || rect.IsRectEmpty() || !DrawsDark()) {
        CVisualManagerFlat::OnDrawMenuBorder(dc, menu, rect);
        return;
    }
    const bool light = UsesLightSet(menu);
    // The bar whose button opened the chain; none for a context menu, which keeps the scheme's
    // border picture like every other popup the table does not name.
    CMFCToolBar* root = menu->GetRootBar();
    // The order of the tests matters. A light-set menu takes its own border whatever bar opened
    // it, and the menu bar has to be tested before the plain non-null case, which would match it
    // too.
    COLORREF outer = 0;
    if (light)
        outer = m_lightSet.menuBorder;
    else if (root != nullptr && root->IsKindOf(&CMFCMenuBar::kRuntimeClass))
        outer = m_clrMenuBorder;
    else if (root != nullptr)
        outer = m_lightSet.menuToolbarBorder;
    else {
        // Nothing has been drawn and `rect` is still whole here, so the flat look starts from a
        // clean state.
        CVisualManagerFlat::OnDrawMenuBorder(dc, menu, rect);
        return;
    }
    const COLORREF inner = light ? m_lightSet.menuLight : m_clrMenuLight;
    CBrush& strip = light ? m_lightSet.barBackgroundBrush : m_brBarBkgnd;
    dc->Draw3dRect(&rect, outer, outer);
    rect.DeflateRect(1, 1);
    // A menu two pixels wide or high has no room left after the outer frame: 2 - 2 = 0.
    if (rect.IsRectEmpty())
        return;
    dc->Draw3dRect(&rect, inner, inner);
    rect.DeflateRect(1, 1);
    if (rect.IsRectEmpty() || strip.GetSafeHandle() == nullptr)
        return;
    // Continues the gutter of the bar inside up to the frame.
    const CRect left(rect.left, rect.top, rect.left + 1, rect.bottom);
    dc->FillRect(&left, &strip);
}

void CVisualManagerDark::OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor)
{
    CMFCControlRenderer& renderer =
        IsDisabled(button) ? m_lightSet.menuHighlightedDisabled : m_lightSet.menuHighlighted;
    // The fallback takes over both the picture and the text colour, so the two come from the same
    // look.
    if (dc == nullptr || !renderer.IsValid() || !DrawsLight(ParentOf(button))) {
        CVisualManagerFlat::OnHighlightMenuItem(dc, button, rect, textColor);
        return;
    }
    // The disabled highlight is a renderer of its own, not a second image, so both draw image 0 at
    // full opacity.
    renderer.Draw(dc, rect, 0, 255);
    textColor = IsDisabled(button) ? m_lightSet.menuTextDisabled : GetHighlightedMenuItemTextColor(button);
}

COLORREF CVisualManagerDark::GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton* button)
{
    if (!DrawsLight(ParentOf(button)))
        return CVisualManagerFlat::GetHighlightedMenuItemTextColor(button);
    return m_lightSet.menuTextHighlighted;
}

// In the light set only `disabled` decides. A highlighted item gets its colour from
// OnHighlightMenuItem, which uses the same disabled colour as here.
COLORREF CVisualManagerDark::GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled)
{
    if (!DrawsLight(ParentOf(button)))
        return CVisualManagerFlat::GetMenuItemTextColor(button, highlighted, disabled);
    return disabled ? m_lightSet.menuTextDisabled : m_lightSet.menuTextNormal;
}

void CVisualManagerDark::OnDrawMenuCheck(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, BOOL highlight,
                                         BOOL isRadio)
{
    CMFCToolBarImages& mark = isRadio ? m_lightSet.menuItemRadio : m_lightSet.menuItemCheck;
    // Without a mark picture the whole check is left to the flat look, background included; a
    // missing background alone only leaves the mark bare.
    if (dc == nullptr || !mark.IsValid() || !DrawsLight(ParentOf(button))) {
        CVisualManagerFlat::OnDrawMenuCheck(dc, button, rect, highlight, isRadio);
        return;
    }
    // The normal and the disabled state, in the back and in the marks alike.
    const int state = IsDisabled(button) ? 1 : 0;
    CMFCControlRenderer& back = m_lightSet.menuItemBack;
    if (back.IsValid()) {
        CRect backRect = rect;
        backRect.DeflateRect(1, 1);
        // The index is held to the last image, so a picture with a single state serves disabled
        // items too: min(1, 1 - 1) = 0.
        back.Draw(dc, backRect, static_cast<UINT>(std::min<int>(state, static_cast<int>(back.GetImageCount()) - 1)));
    }
    // Centres the mark: 16 pixels in a cell of 20 start 2 pixels in.
    const CSize size = mark.GetImageSize();
    mark.Draw(dc, rect.left + (rect.Width() - size.cx) / 2, rect.top + (rect.Height() - size.cy) / 2,
              std::min(state, mark.GetCount() - 1));
}

void CVisualManagerDark::OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton* button, CRect rectButton, BOOL highlight,
                                              BOOL disabled)
{
    CMFCControlRenderer& border = m_lightSet.menuButtonBorder;
    if (dc == nullptr || rectButton.IsRectEmpty() || !border.IsValid() || !DrawsLight(ParentOf(button))) {
        CVisualManagerFlat::OnDrawMenuItemButton(dc, button, rectButton, highlight, disabled);
        return;
    }
    if (highlight) {
        border.Draw(dc, rectButton, 0);
        return;
    }
    // At rest only the divider shows, kept clear of the item's top and bottom.
    const int height = rectButton.Height() - 6;
    // Three pixels stay free at either end: an item 22 high gets a line of 16, and one of 6 or
    // less gets none.
    if (height > 0)
        dc->FillSolidRect(rectButton.left, rectButton.top + 3, 1, height, GetGlobalData().clrBarShadow);
}

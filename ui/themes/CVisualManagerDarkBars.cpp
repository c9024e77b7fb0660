// The dark theme's bars and status bars: the menu bar's gradient, the popup menus of light-set
// windows, toolbar separators and buttons, and the status bar from either set.
#include "ui/themes/CVisualManagerDark.h"

#include "platform/mfc/bars/CMFCMenuBar.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"

#include <algorithm>
#include <optional>

namespace {

bool IsMenuBar(const CWnd* window)
{
    return window != nullptr && window->IsKindOf(&CMFCMenuBar::kRuntimeClass);
}

bool IsPopupMenuBar(const CWnd* window)
{
    return window != nullptr && window->IsKindOf(&CMFCPopupMenuBar::kRuntimeClass);
}

bool IsStatusBar(const CBasePane* bar)
{
    return bar != nullptr &&
           (bar->IsKindOf(&CMFCStatusBar::kRuntimeClass) || bar->IsKindOf(&CMFCRibbonStatusBar::kRuntimeClass));
}

bool IsDisabled(const CMFCToolBarButton* button)
{
    return button != nullptr && (button->GetStyle() & TBBS_DISABLED) != 0;
}

// The state image of a toolbar button's strip (highlighted, pressed, checked, checked and
// highlighted, disabled checked), or none for a button drawn as the bar.
std::optional<UINT> ToolBarButtonImage(bool highlighted, bool pressed, bool checked, bool disabled)
{
    // The order of the tests settles combined states: disabled beats pressed, and pressed beats
    // checked. A checked button under the mouse gives 3, the same button held down gives 1, and a
    // disabled unchecked one gives no image.
    if (disabled)
        return checked ? std::optional<UINT>(4) : std::nullopt;
    if (pressed)
        return 1U;
    if (checked)
        return highlighted ? 3U : 2U;
    if (highlighted)
        return 0U;
    return std::nullopt;
}

// Image `index` of the strip, or its last one when it has fewer.
UINT ClampedImage(const CMFCControlRenderer& renderer, UINT index)
{
    // Raising the count to at least 1 keeps the unsigned subtraction from wrapping on an empty
    // strip. Index 1 on a strip of one image gives min(1, 0) = 0, so the only image serves both
    // states.
    return std::min(index, std::max(renderer.GetImageCount(), 1U) - 1U);
}

void DrawLine(CDC& dc, CPen& pen, int x1, int y1, int x2, int y2)
{
    // The previous pen goes back into the device context, so the member pen is not still selected
    // when CleanUp deletes it. LineTo leaves out the end point, which suits the exclusive right
    // and bottom edges of a CRect.
    HPEN before = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    dc.SelectObject(before);
}

}

// Popup menus, menu bars and status bars are told apart by runtime class, and each branch returns
// once it has painted. Whatever a set cannot supply goes to the base class with the arguments
// unchanged.
void CVisualManagerDark::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                                             BOOL nonClientArea)
{
    if (dc == nullptr || bar == nullptr || !DrawsDark()) {
        CVisualManagerFlat::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
        return;
    }
    if (IsPopupMenuBar(bar)) {
        // Popup menus of dark windows are left to the base class; just the light set has brushes
        // of its own here.
        if (!UsesLightSet(bar) || m_lightSet.menuLightBrush.GetSafeHandle() == nullptr) {
            CVisualManagerFlat::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
            return;
        }
        auto* menuBar = static_cast<CMFCPopupMenuBar*>(bar);
        // An empty clip rectangle means that the whole client area is to be filled.
        CRect fill = rectClip.IsRectEmpty() ? rectClient : rectClip;
        dc->FillRect(&fill, &m_lightSet.menuLightBrush);
        if (menuBar->m_bDisableSideBarInXPMode == FALSE && m_lightSet.barBackgroundBrush.GetSafeHandle() != nullptr) {
            // The gutter strip is painted over the first fill, so the order matters. With a gutter
            // width of 24 and a left edge of 0 it covers columns 0 to 24, one more than the width.
            const CRect gutter(rectClient.left, rectClient.top, rectClient.left + menuBar->GetGutterWidth() + 1,
                               rectClient.bottom);
            dc->FillRect(&gutter, &m_lightSet.barBackgroundBrush);
        }
        return;
    }
    if (IsMenuBar(bar)) {
        if (rectClient.IsRectEmpty())
            return;
        // Dark at both edges and light along the middle, across the bar's thickness.
        const bool light = UsesLightSet(bar);
        const bool horizontal = bar->IsHorizontal() != FALSE;
        COLORREF edge = light ? m_lightSet.menuBarGradientDark : m_clrMenuBarGradientDark;
        COLORREF middle = light ? m_lightSet.menuBarGradientLight : m_clrMenuBarGradientLight;
        // A vertical bar is shaded from left to right and has a colour pair of its own in both
        // sets.
        if (!horizontal) {
            edge = light ? m_lightSet.menuBarGradientVertLight : m_clrMenuBarGradientVertLight;
            middle = light ? m_lightSet.menuBarGradientVertDark : m_clrMenuBarGradientVertDark;
        }
        // Both halves meet at one shared coordinate, so rounding leaves no gap: a bar 25 pixels
        // high is split into 12 and 13 rows.
        CRect first = rectClient;
        CRect second = rectClient;
        if (horizontal)
            first.bottom = second.top = rectClient.top + rectClient.Height() / 2;
        else
            first.right = second.left = rectClient.left + rectClient.Width() / 2;
        Gradient2003(dc, first, edge, middle, !horizontal);
        Gradient2003(dc, second, middle, edge, !horizontal);
        return;
    }
    if (IsStatusBar(bar)) {
        CMFCControlRenderer* back = nullptr;
        CMFCControlRenderer* backExtended = nullptr;
        // The result is ignored because it is FALSE for dark windows too; the pointers tell
        // whether there is a picture to draw.
        GetStatusBarRenderers(bar, back, backExtended);
        if (back == nullptr || !back->IsValid() || rectClient.IsRectEmpty()) {
            CVisualManagerFlat::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
            return;
        }
        // The bar's picture continues the strip the flat frame paints into its bottom border, so
        // it is laid out over the width that strip has.
        CWnd* frame = bar->GetTopLevelParent();
        // Image 0 is for an active frame and 1 for an inactive one. A bar without a top-level
        // parent counts as active.
        const UINT state = frame != nullptr && !IsWindowActive(frame->GetSafeHwnd()) ? 1U : 0U;
        const CSize borders = GetSystemBorders(TRUE);
        CRect rect = rectClient;
        // The top edge stays where it is. With borders of 8 by 8, a client area of (0, 0, 800, 22)
        // becomes (-8, 0, 808, 30), and the parts outside the bar are merely cut off.
        rect.InflateRect(borders.cx, 0, borders.cx, borders.cy);
        back->Draw(dc, rect, ClampedImage(*back, state));
        CRect extended;
        // The class test has to precede the cast, since plain status bars also reach this branch
        // and have no extended area.
        if (backExtended != nullptr && backExtended->IsValid() && bar->IsKindOf(&CMFCRibbonStatusBar::kRuntimeClass) &&
            static_cast<CMFCRibbonStatusBar*>(bar)->GetExtendedArea(extended) && !extended.IsRectEmpty())
            backExtended->Draw(dc, extended, ClampedImage(*backExtended, state));
        return;
    }
    CVisualManagerFlat::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
    if (bar->IsKindOf(&CMFCRibbonStatusBar::kRuntimeClass))
        dc->SetTextColor(m_clrStatusBarText);
}

void CVisualManagerDark::OnDrawSeparator(CDC* dc, CBasePane* bar, CRect rect, BOOL horizontal)
{
    if (dc == nullptr || bar == nullptr || !DrawsDark() || rect.IsRectEmpty()) {
        CVisualManagerFlat::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    if (IsPopupMenuBar(bar)) {
        // Both pens are required, so a menu never shows half a separator from the light set and
        // half from elsewhere.
        if (!UsesLightSet(bar) || m_lightSet.menuSeparator1Pen.GetSafeHandle() == nullptr ||
            m_lightSet.menuSeparator2Pen.GetSafeHandle() == nullptr) {
            CVisualManagerFlat::OnDrawSeparator(dc, bar, rect, horizontal);
            return;
        }
        const int y = rect.CenterPoint().y;
        DrawLine(*dc, m_lightSet.menuSeparator1Pen, rect.left, y, rect.right, y);
        DrawLine(*dc, m_lightSet.menuSeparator2Pen, rect.left, y + 1, rect.right, y + 1);
        return;
    }
    if (!bar->IsKindOf(&CMFCToolBar::kRuntimeClass)) {
        CVisualManagerFlat::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    const bool light = UsesLightSet(bar);
    // The light and dark pairs are used in the same order, main line first, so the geometry below
    // serves both.
    CPen& first = light ? m_lightSet.toolbarSeparatorPen : m_penToolbarSeparatorDark;
    CPen& second = light ? m_lightSet.toolbarSeparatorWhitePen : m_penToolbarSeparatorLight;
    if (first.GetSafeHandle() == nullptr || second.GetSafeHandle() == nullptr) {
        CVisualManagerFlat::OnDrawSeparator(dc, bar, rect, horizontal);
        return;
    }
    // Across the bar, a fifth of its length short at each end; the second line beside the first.
    if (horizontal) {
        // On a horizontal bar the separator itself stands upright. With a rectangle 22 pixels
        // high, trim is 22 / 5 = 4, and the lines run from 4 below the top to 4 above the bottom.
        const int x = rect.CenterPoint().x;
        const int trim = rect.Height() / 5;
        DrawLine(*dc, first, x, rect.top + trim, x, rect.bottom - trim);
        DrawLine(*dc, second, x + 1, rect.top + trim, x + 1, rect.bottom - trim);
    } else {
        const int y = rect.CenterPoint().y;
        const int trim = rect.Width() / 5;
        DrawLine(*dc, first, rect.left + trim, y, rect.right - trim, y);
        DrawLine(*dc, second, rect.left + trim, y + 1, rect.right - trim, y + 1);
    }
}

void CVisualManagerDark::OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar* bar, CRect rectPane, UINT id, UINT style)
{
    CMFCToolBarImages& border = m_lightSet.statusBarPaneBorder;
    // UsesLightSet answers true for null, so a null bar also takes the light picture once the dark
    // scheme is loaded.
    if (dc == nullptr || !border.IsValid() || !DrawsLight(bar)) {
        CVisualManagerFlat::OnDrawStatusBarPaneBorder(dc, bar, rectPane, id, style);
        return;
    }
    if ((style & SBPS_NOBORDERS) != 0 || rectPane.IsRectEmpty())
        return;
    // At the pane's right edge, centred on its height, as the scheme's own is.
    const CSize size = border.GetImageSize();
    // For a pane ending at x = 200 and 22 high, a picture of 2 by 16 lands at x = 198, 3 pixels
    // below the top.
    border.Draw(dc, rectPane.right - size.cx, rectPane.top + (rectPane.Height() - size.cy) / 2, 0);
}

COLORREF CVisualManagerDark::GetStatusBarPaneTextColor(CMFCStatusBar* bar, CMFCStatusBarPaneInfo* pane)
{
    if (pane == nullptr || !DrawsLight(bar))
        return CVisualManagerFlat::GetStatusBarPaneTextColor(bar, pane);
    // Disabled comes first, so a pane's own colour does not show while it is disabled. A colour of
    // -1 means the pane has none.
    if ((pane->nStyle & SBPS_DISABLED) != 0)
        return m_lightSet.statusBarTextDisabled;
    return pane->clrText != static_cast<COLORREF>(-1) ? pane->clrText : m_lightSet.statusBarTextNormal;
}

void CVisualManagerDark::OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar* bar, CRect rectSizeBox)
{
    CMFCToolBarImages& sizeBox = m_lightSet.statusBarSizeBox;
    if (dc == nullptr || !sizeBox.IsValid() || !DrawsLight(bar)) {
        CVisualManagerFlat::OnDrawStatusBarSizeBox(dc, bar, rectSizeBox);
        return;
    }
    const CSize size = sizeBox.GetImageSize();
    // Anchored to the bottom right corner, so a box larger than the picture leaves its spare room
    // at the left and top.
    sizeBox.Draw(dc, rectSizeBox.right - size.cx, rectSizeBox.bottom - size.cy, 0);
}

void CVisualManagerDark::OnFillButtonInterior(CDC* dc, CMFCToolBarButton* button, CRect rect, AFX_BUTTON_STATE state)
{
    // A null button yields a null parent and goes to the base class, so the code after this test
    // may use the button freely.
    CWnd* parent = button != nullptr ? button->GetParentWnd() : nullptr;
    if (dc == nullptr || parent == nullptr || rect.IsRectEmpty() || !DrawsLight(parent)) {
        CVisualManagerFlat::OnFillButtonInterior(dc, button, rect, state);
        return;
    }
    const bool checked = (button->GetStyle() & TBBS_CHECKED) != 0;
    if (IsMenuBar(parent)) {
        CMFCControlRenderer& renderer = m_lightSet.menuBarButton;
        if (!renderer.IsValid()) {
            CVisualManagerFlat::OnFillButtonInterior(dc, button, rect, state);
            return;
        }
        // A regular menu-bar button draws nothing, which leaves the bar's gradient visible behind
        // its text.
        if (state != ButtonsIsRegular)
            renderer.Draw(dc, rect, ClampedImage(renderer, state == ButtonsIsPressed ? 1U : 0U));
        return;
    }
    if (IsPopupMenuBar(parent)) {
        // The renderer is chosen before its validity is tested, so a scheme that lacks one state
        // falls back for that state alone. A regular item that is not checked draws nothing.
        CMFCControlRenderer& renderer =
            state != ButtonsIsRegular
                ? (IsDisabled(button) ? m_lightSet.menuHighlightedDisabled : m_lightSet.menuHighlighted)
                : m_lightSet.menuItemBack;
        if (!renderer.IsValid()) {
            CVisualManagerFlat::OnFillButtonInterior(dc, button, rect, state);
            return;
        }
        if (state != ButtonsIsRegular || checked)
            renderer.Draw(dc, rect, 0);
        return;
    }
    CMFCControlRenderer& renderer = m_lightSet.toolbarButton;
    if (!renderer.IsValid()) {
        CVisualManagerFlat::OnFillButtonInterior(dc, button, rect, state);
        return;
    }
    const auto image =
        ToolBarButtonImage(state == ButtonsIsHighlighted, state == ButtonsIsPressed, checked, IsDisabled(button));
    // A missing state image is skipped here, not clamped: on a strip of four images, a disabled
    // checked button (image 4) stays bare instead of looking checked and highlighted.
    if (image && *image < renderer.GetImageCount())
        renderer.Draw(dc, rect, *image);
}

COLORREF CVisualManagerDark::GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE state)
{
    CWnd* parent = button != nullptr ? button->GetParentWnd() : nullptr;
    // IsMenuBar is false for null, so a missing button or parent ends here and the button can be
    // used below.
    if (!IsMenuBar(parent) || !DrawsLight(parent))
        return CVisualManagerFlat::GetToolbarButtonTextColor(button, state);
    // Bars are never customised here, so the customise-mode colour never applies.
    if (IsDisabled(button))
        return m_lightSet.menuBarTextDisabled;
    // An open menu keeps its title in the highlighted colour even when the button's state is
    // regular.
    if (state != ButtonsIsRegular || button->IsDroppedDown())
        return m_lightSet.menuBarTextHighlighted;
    return m_lightSet.menuBarTextNormal;
}

void CVisualManagerDark::OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed)
{
    // No window is passed in, so the light set cannot be asked for; the scheme's two frame colours
    // serve wherever dark drawing is on.
    if (dc == nullptr || !DrawsDark()) {
        CVisualManagerFlat::OnDrawOutlookPageButtonBorder(dc, rectButton, highlighted, pressed);
        return;
    }
    dc->Draw3dRect(&rectButton, m_scheme.pageButtonBorderLight, m_scheme.pageButtonBorderDark);
}

BOOL CVisualManagerDark::GetStatusBarRenderers(CWnd* window, CMFCControlRenderer*& back,
                                               CMFCControlRenderer*& backExtended)
{
    // TRUE is returned just when the light set supplies the renderers. They are members of the
    // manager, so callers must not free them or keep them past CleanUp. The extended one is handed
    // out untested, so a caller has to check IsValid before drawing with it.
    if (!m_lightSet.statusBarBack.IsValid() || !DrawsLight(window)) {
        CVisualManagerFlat::GetStatusBarRenderers(window, back, backExtended);
        return FALSE;
    }
    back = &m_lightSet.statusBarBack;
    backExtended = &m_lightSet.statusBarBackExtended;
    return TRUE;
}

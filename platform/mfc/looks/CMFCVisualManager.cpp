#include "platform/mfc/looks/CMFCVisualManager.h"

#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonButton.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

const CRuntimeClass CMFCVisualManager::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCVisualManager, CMFCBaseVisualManager>("CMFCVisualManager");

namespace {

// A one-pixel line from (x1, y1) to (x2, y2), the end excluded.
void ManagerLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color)
{
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 1, color))
        return;
    const HPEN previous = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    dc->SelectObject(previous);
}

}

int CMFCVisualManager::Scaled(int base)
{
    const int scaled = static_cast<int>(base * GetGlobalData().GetInterfaceScale());
    return base > 0 ? std::max(scaled, 1) : scaled;
}

void CMFCVisualManager::OnUpdateSystemColors()
{
    CleanUp();
    // A styled look before this one may have given the interface its style's bar colours: every
    // look starts from the system's.
    if (CGlobalData::IsWriterThread())
        GetGlobalData().UpdateSysColors();
}

void CMFCVisualManager::CleanUp() {}

// --- Bars and panes ---------------------------------------------------------------------------------

void CMFCVisualManager::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip, BOOL)
{
    if (dc == nullptr)
        return;
    const CGlobalData& data = GetGlobalData();
    if (const auto* menuBar = dynamic_cast<const CMFCPopupMenuBar*>(bar); menuBar != nullptr) {
        dc->FillSolidRect(&rectClient, data.clrBarHilite);
        for (const CRect& side : menuBar->GetSideBarRects())
            dc->FillSolidRect(&side, data.clrBarFace);
        return;
    }
    const CRect& area = rectClip.IsRectEmpty() ? rectClient : rectClip;
    dc->FillRect(&area, &GetGlobalData().brBarFace);
}

void CMFCVisualManager::OnDrawSeparator(CDC* dc, CBasePane*, CRect rect, BOOL horizontal)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    if (horizontal) {
        const int x = rect.CenterPoint().x;
        ManagerLine(dc, x, rect.top, x, rect.bottom, data.clrBarShadow);
        ManagerLine(dc, x + 1, rect.top, x + 1, rect.bottom, data.clrBarHilite);
    } else {
        const int y = rect.CenterPoint().y;
        ManagerLine(dc, rect.left, y, rect.right, y, data.clrBarShadow);
        ManagerLine(dc, rect.left, y + 1, rect.right, y + 1, data.clrBarHilite);
    }
}

void CMFCVisualManager::OnDrawBarGripper(CDC* dc, CRect rect, BOOL horizontal, CBasePane*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    rect.DeflateRect(horizontal ? 0 : 2, horizontal ? 2 : 0);
    if (horizontal) {
        const int x = rect.CenterPoint().x - 2;
        for (int groove = 0; groove < 2; ++groove) {
            ManagerLine(dc, x + groove * 3, rect.top, x + groove * 3, rect.bottom, data.clrBarShadow);
            ManagerLine(dc, x + groove * 3 + 1, rect.top, x + groove * 3 + 1, rect.bottom, data.clrBarHilite);
        }
    } else {
        const int y = rect.CenterPoint().y - 2;
        for (int groove = 0; groove < 2; ++groove) {
            ManagerLine(dc, rect.left, y + groove * 3, rect.right, y + groove * 3, data.clrBarShadow);
            ManagerLine(dc, rect.left, y + groove * 3 + 1, rect.right, y + groove * 3 + 1, data.clrBarHilite);
        }
    }
}

void CMFCVisualManager::OnDrawBarBorder(CDC*, CBasePane*, CRect&) {}

void CMFCVisualManager::OnFillButtonInterior(CDC* dc, CMFCToolBarButton*, CRect rect, AFX_BUTTON_STATE state)
{
    if (dc == nullptr)
        return;
    const CGlobalData& data = GetGlobalData();
    if (state == ButtonsIsHighlighted)
        dc->FillSolidRect(&rect, data.clrBarLight);
    else if (state == ButtonsIsPressed)
        dc->FillSolidRect(&rect, data.clrBarShadow);
}

COLORREF CMFCVisualManager::GetToolbarButtonTextColor(CMFCToolBarButton* button, AFX_BUTTON_STATE)
{
    if (button != nullptr && (button->GetStyle() & TBBS_DISABLED) != 0)
        return GetGlobalData().clrGrayedText;
    return GetGlobalData().clrBarText;
}

void CMFCVisualManager::DrawCustomizeButton(CDC* dc, CRect rect, BOOL horizontal, AFX_BUTTON_STATE state,
                                            BOOL customize, BOOL moreButtons)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    dc->FillSolidRect(&rect, GetGlobalData().clrBarFace);
    OnFillButtonInterior(dc, nullptr, rect, state);
    DrawCustomizeGlyphs(dc, rect, horizontal, customize, moreButtons,
                        state == ButtonsIsRegular ? CMenuImages::ImageBlack : CMenuImages::ImageWhite);
}

void CMFCVisualManager::DrawCustomizeGlyphs(CDC* dc, CRect rect, BOOL horizontal, BOOL customize, BOOL moreButtons,
                                            CMenuImages::IMAGE_STATE image)
{
    // The customise arrow at the far end of the bar, the more-buttons mark at its near end.
    if (horizontal) {
        const int cell = std::min(rect.Height() / 2, rect.Width());
        if (customize)
            CMenuImages::Draw(dc, CMenuImages::IdCustomizeArrowDown, CRect(rect.left, rect.bottom - cell, rect.right, rect.bottom), image);
        if (moreButtons)
            CMenuImages::Draw(dc, CMenuImages::IdCustomizeMoreButtonsHorz, CRect(rect.left, rect.top, rect.right, rect.top + cell), image);
    } else {
        const int cell = std::min(rect.Width() / 2, rect.Height());
        if (customize)
            CMenuImages::Draw(dc, CMenuImages::IdCustomizeArrowLeft, CRect(rect.right - cell, rect.top, rect.right, rect.bottom), image);
        if (moreButtons)
            CMenuImages::Draw(dc, CMenuImages::IdCustomizeMoreButtonsVert, CRect(rect.left, rect.top, rect.left + cell, rect.bottom), image);
    }
}

void CMFCVisualManager::OnDrawFloatingToolbarBorder(CDC* dc, CMFCBaseToolBar*, CRect rectBorder, CRect rectBorderSize)
{
    if (dc == nullptr || rectBorder.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    const CRect inner(rectBorder.left + rectBorderSize.left, rectBorder.top + rectBorderSize.top,
                      rectBorder.right - rectBorderSize.right, rectBorder.bottom - rectBorderSize.bottom);
    // The four sides between the outer pixel and the inner rectangle.
    dc->FillSolidRect(rectBorder.left, rectBorder.top, rectBorder.Width(), inner.top - rectBorder.top, data.clrBarFace);
    dc->FillSolidRect(rectBorder.left, inner.bottom, rectBorder.Width(), rectBorder.bottom - inner.bottom, data.clrBarFace);
    dc->FillSolidRect(rectBorder.left, inner.top, inner.left - rectBorder.left, inner.Height(), data.clrBarFace);
    dc->FillSolidRect(inner.right, inner.top, rectBorder.right - inner.right, inner.Height(), data.clrBarFace);
    dc->Draw3dRect(&rectBorder, data.clrBarDkShadow, data.clrBarDkShadow);
}

COLORREF CMFCVisualManager::OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd*, BOOL active)
{
    if (dc != nullptr)
        dc->FillSolidRect(&rectCaption, active ? GetGlobalData().clrActiveCaption : GetSysColor(COLOR_INACTIVECAPTION));
    return active ? GetSysColor(COLOR_CAPTIONTEXT) : GetSysColor(COLOR_INACTIVECAPTIONTEXT);
}

void CMFCVisualManager::OnFillAutoHideButtonBackground(CDC* dc, CRect rect, CMFCAutoHideButton*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    dc->FillSolidRect(&rect, data.clrBarFace);
    dc->Draw3dRect(&rect, data.clrBarShadow, data.clrBarShadow);
}

void CMFCVisualManager::OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed)
{
    if (dc == nullptr || (!highlighted && !pressed))
        return;
    const CGlobalData& data = GetGlobalData();
    if (pressed)
        dc->Draw3dRect(&rectButton, data.clrBarShadow, data.clrBarHilite);
    else
        dc->Draw3dRect(&rectButton, data.clrBarHilite, data.clrBarShadow);
}

void CMFCVisualManager::OnFillOutlookPageButton(CDC* dc, const CRect& rect, BOOL, BOOL, COLORREF& textColor)
{
    const CGlobalData& data = GetGlobalData();
    textColor = data.clrBarText;
    if (dc != nullptr && !rect.IsRectEmpty())
        dc->FillSolidRect(&rect, data.clrBarFace);
}

COLORREF CMFCVisualManager::GetToolbarHighlightColor()
{
    return GetGlobalData().clrHilite;
}

COLORREF CMFCVisualManager::OnDrawPaneCaption(CDC* dc, CDockablePane* bar, BOOL, CRect rectCaption, CRect)
{
    OnFillBarBackground(dc, bar, rectCaption, rectCaption, TRUE);
    return GetGlobalData().clrBarText;
}

COLORREF CMFCVisualManager::OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar*, CRect rect, BOOL pressed,
                                                   BOOL highlighted, BOOL disabled, BOOL, BOOL)
{
    const CGlobalData& data = GetGlobalData();
    if (dc != nullptr && !disabled) {
        if (pressed)
            dc->Draw3dRect(&rect, data.clrBarShadow, data.clrBarHilite);
        else if (highlighted)
            dc->Draw3dRect(&rect, data.clrBarHilite, data.clrBarShadow);
    }
    return disabled ? data.clrGrayedText : data.clrBarText;
}

// --- Menus ------------------------------------------------------------------------------------------

int CMFCVisualManager::GetMenuShadowDepth() const
{
    return Scaled(kMenuShadowDepth);
}

int CMFCVisualManager::GetMenuImageMargin() const
{
    return Scaled(kMenuImageMargin);
}

void CMFCVisualManager::OnDrawMenuBorder(CDC* dc, CMFCPopupMenu*, CRect rect)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    const COLORREF shadow = GetGlobalData().clrBarShadow;
    dc->Draw3dRect(&rect, shadow, shadow);
}

void CMFCVisualManager::OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor)
{
    if (dc != nullptr)
        dc->FillSolidRect(&rect, GetGlobalData().clrHilite);
    textColor = GetHighlightedMenuItemTextColor(button);
}

COLORREF CMFCVisualManager::GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton*)
{
    return GetGlobalData().clrTextHilite;
}

COLORREF CMFCVisualManager::GetMenuItemTextColor(CMFCToolBarMenuButton* button, BOOL highlighted, BOOL disabled)
{
    if (disabled)
        return GetGlobalData().clrGrayedText;
    return highlighted ? GetHighlightedMenuItemTextColor(button) : GetGlobalData().clrBarText;
}

void CMFCVisualManager::OnDrawMenuCheck(CDC* dc, CMFCToolBarMenuButton*, CRect rect, BOOL highlight, BOOL isRadio)
{
    if (dc == nullptr)
        return;
    CMenuImages::Draw(dc, isRadio ? CMenuImages::IdRadio : CMenuImages::IdCheck, rect,
                      highlight ? CMenuImages::ImageWhite : CMenuImages::ImageBlack);
}

void CMFCVisualManager::OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton*, CRect rectButton, BOOL highlight, BOOL)
{
    if (dc == nullptr || !highlight)
        return;
    const CGlobalData& data = GetGlobalData();
    dc->Draw3dRect(&rectButton, data.clrBarHilite, data.clrBarShadow);
}

// --- Controls on bars -------------------------------------------------------------------------------

void CMFCVisualManager::OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown, BOOL,
                                              CMFCToolBarComboBoxButton*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    dc->FillSolidRect(&rect, data.clrBarFace);
    if (droppedDown) {
        dc->Draw3dRect(&rect, data.clrBarShadow, data.clrBarHilite);
        rect.OffsetRect(1, 1);
    } else {
        dc->Draw3dRect(&rect, data.clrBarHilite, data.clrBarShadow);
    }
    CMenuImages::Draw(dc, CMenuImages::IdArrowDown, rect, disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
}

void CMFCVisualManager::OnDrawToolBarDropDownArrow(CDC* dc, CRect rect, BOOL, BOOL, BOOL disabled,
                                                   CMFCToolBarMenuButton*)
{
    DrawToolBarDropDownArrow(dc, rect, disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
}

void CMFCVisualManager::DrawToolBarDropDownArrow(CDC* dc, const CRect& rect, CMenuImages::IMAGE_STATE image)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // The same arrow part the button takes its clicks in (CMFCToolBarMenuButton::GetArrowRect).
    const CRect arrow{rect.right - CMFCToolBarMenuButton::Scaled(CMFCToolBarMenuButton::kArrowWidth), rect.top,
                      rect.right, rect.bottom};
    CMenuImages::Draw(dc, CMenuImages::IdArrowDown, arrow, image);
}

void CMFCVisualManager::OnDrawSpinButtons(CDC* dc, CRect rect, int state, BOOL horizontal, CMFCSpinButtonCtrl*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    for (const SpinHalf& half : GetSpinHalves(rect, state, horizontal)) {
        CRect area = half.rect;
        dc->FillSolidRect(&area, data.clrBarFace);
        if (half.pressed) {
            dc->Draw3dRect(&area, data.clrBarShadow, data.clrBarHilite);
            area.OffsetRect(1, 1);
        } else {
            dc->Draw3dRect(&area, data.clrBarHilite, data.clrBarShadow);
        }
        CMenuImages::Draw(dc, half.arrow, area, half.disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
    }
}

std::array<CMFCVisualManager::SpinHalf, 2> CMFCVisualManager::GetSpinHalves(CRect rect, int state, BOOL horizontal)
{
    // The first half is the up (or left) button, the second the down (or right) one.
    std::array<SpinHalf, 2> halves{};
    halves[0].rect = rect;
    halves[1].rect = rect;
    if (horizontal) {
        halves[0].rect.right = rect.left + rect.Width() / 2;
        halves[1].rect.left = halves[0].rect.right;
    } else {
        halves[0].rect.bottom = rect.top + rect.Height() / 2;
        halves[1].rect.top = halves[0].rect.bottom;
    }
    halves[0].arrow = horizontal ? CMenuImages::IdArrowLeft : CMenuImages::IdArrowUp;
    halves[1].arrow = horizontal ? CMenuImages::IdArrowRight : CMenuImages::IdArrowDown;
    const bool disabled = (state & AFX_SPIN_DISABLED) != 0;
    const int pressedFlags[2] = {AFX_SPIN_PRESSEDUP, AFX_SPIN_PRESSEDDOWN};
    const int highlightedFlags[2] = {AFX_SPIN_HIGHLIGHTEDUP, AFX_SPIN_HIGHLIGHTEDDOWN};
    for (std::size_t half = 0; half < halves.size(); ++half) {
        halves[half].disabled = disabled;
        halves[half].pressed = !disabled && (state & pressedFlags[half]) != 0;
        halves[half].highlighted = !disabled && (state & highlightedFlags[half]) != 0;
    }
    return halves;
}

// --- Tabs -------------------------------------------------------------------------------------------

void CMFCVisualManager::OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl*, BOOL highlighted,
                                             BOOL pressed, BOOL disabled)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    if (!disabled && (highlighted || pressed)) {
        dc->FillSolidRect(&rect, pressed ? data.clrBarShadow : data.clrBarLight);
        dc->Draw3dRect(&rect, data.clrBarShadow, data.clrBarShadow);
    }
    CMenuImages::Draw(dc, CMenuImages::IdClose, rect, disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
}

void CMFCVisualManager::OnEraseTabsArea(CDC* dc, CRect rect, const CMFCBaseTabCtrl*)
{
    if (dc != nullptr)
        dc->FillSolidRect(&rect, GetGlobalData().clrBarFace);
}

int CMFCVisualManager::GetTabCloseButtonOffset(const CMFCBaseTabCtrl*) const
{
    return Scaled(kTabCloseButtonOffset);
}

COLORREF CMFCVisualManager::GetTabTextColor(const CMFCBaseTabCtrl*, int, BOOL)
{
    return GetGlobalData().clrBarText;
}

void CMFCVisualManager::GetTabFrameColors(const CMFCBaseTabCtrl*, COLORREF& clrDark, COLORREF& clrBlack,
                                          COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                          COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack)
{
    CGlobalData& data = GetGlobalData();
    clrDark = data.clrBarShadow;
    clrBlack = data.clrBarDkShadow;
    clrHighlight = data.clrBarHilite;
    clrFace = data.clrBarFace;
    clrDarkShadow = data.clrBarDkShadow;
    clrLight = data.clrBarLight;
    pbrFace = &data.brBarFace;
    pbrBlack = &data.brBarDkShadow;
}

// --- Status bars ------------------------------------------------------------------------------------

void CMFCVisualManager::OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar*, CRect rectPane, UINT, UINT style)
{
    if (dc == nullptr || rectPane.IsRectEmpty() || (style & SBPS_NOBORDERS) != 0)
        return;
    const CGlobalData& data = GetGlobalData();
    dc->Draw3dRect(&rectPane, data.clrBarShadow, data.clrBarHilite);
}

void CMFCVisualManager::OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar*, CRect rectSizeBox)
{
    if (dc == nullptr || rectSizeBox.IsRectEmpty())
        return;
    const CGlobalData& data = GetGlobalData();
    // Diagonals from the bottom edge to the right edge, 4 pixels apart, each a shadow line with a
    // highlight line beside it.
    const int size = std::min(rectSizeBox.Width(), rectSizeBox.Height());
    const int right = rectSizeBox.right;
    const int bottom = rectSizeBox.bottom;
    for (int step = 1; step <= 3; ++step) {
        const int reach = size * step / 3;
        ManagerLine(dc, right - reach, bottom, right, bottom - reach, data.clrBarShadow);
        ManagerLine(dc, right - reach + 1, bottom, right, bottom - reach + 1, data.clrBarHilite);
    }
}

COLORREF CMFCVisualManager::GetStatusBarPaneTextColor(CMFCStatusBar*, CMFCStatusBarPaneInfo* pane)
{
    const CGlobalData& data = GetGlobalData();
    if (pane == nullptr)
        return data.clrBarText;
    if ((pane->nStyle & SBPS_DISABLED) != 0)
        return data.clrGrayedText;
    return pane->clrText != static_cast<COLORREF>(-1) ? pane->clrText : data.clrBarText;
}

// --- Ribbon elements --------------------------------------------------------------------------------

COLORREF CMFCVisualManager::OnFillRibbonButton(CDC* dc, CMFCRibbonButton* button)
{
    const CGlobalData& data = GetGlobalData();
    if (button == nullptr)
        return data.clrBarText;
    const CRect rect = button->GetRect();
    if (dc != nullptr && !rect.IsRectEmpty() && !button->IsDisabled()) {
        if (button->IsPressed())
            dc->FillSolidRect(&rect, data.clrBarShadow);
        else if (button->IsHighlighted() || button->IsChecked())
            dc->FillSolidRect(&rect, data.clrBarLight);
    }
    return button->IsDisabled() ? data.clrGrayedText : data.clrBarText;
}

void CMFCVisualManager::OnDrawRibbonButtonBorder(CDC* dc, CMFCRibbonButton* button)
{
    if (dc == nullptr || button == nullptr || button->GetRect().IsRectEmpty() || button->IsDisabled())
        return;
    const CGlobalData& data = GetGlobalData();
    const CRect rect = button->GetRect();
    if (button->IsPressed() || button->IsChecked())
        dc->Draw3dRect(&rect, data.clrBarShadow, data.clrBarHilite);
    else if (button->IsHighlighted())
        dc->Draw3dRect(&rect, data.clrBarHilite, data.clrBarShadow);
}

COLORREF CMFCVisualManager::GetRibbonStatusBarTextColor(CMFCRibbonBaseElement* element)
{
    const CGlobalData& data = GetGlobalData();
    return element != nullptr && element->IsDisabled() ? data.clrGrayedText : data.clrBarText;
}

// --- Frames -----------------------------------------------------------------------------------------

BOOL CMFCVisualManager::OnSetWindowRegion(CWnd*, CSize)
{
    return FALSE;
}

BOOL CMFCVisualManager::OnNcPaint(CWnd*, const std::vector<CMFCCaptionButton*>&, CRect)
{
    return FALSE;
}

BOOL CMFCVisualManager::OnNcActivate(CWnd* window, BOOL active)
{
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    const HWND handle = window->GetSafeHwnd();
    SetWindowActive(handle, IsStayActive(handle) ? TRUE : active);
    return FALSE;
}

CSize CMFCVisualManager::GetSystemBorders(BOOL) const
{
    return {GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
}

CSize CMFCVisualManager::GetNcBtnSize(BOOL small) const
{
    const int side = Scaled(small ? kSmallCaptionButtonSize : kCaptionButtonSize);
    return {side, side};
}

// --- Tooltips ---------------------------------------------------------------------------------------

BOOL CMFCVisualManager::GetToolTipInfo(CMFCToolTipInfo& params, UINT)
{
    const int maxDescriptionWidth = params.m_nMaxDescrWidth;
    const int gradientAngle = params.m_nGradientAngle;
    params = CMFCToolTipInfo{};
    params.m_bBoldLabel = TRUE;
    params.m_bDrawDescription = TRUE;
    params.m_bDrawIcon = TRUE;
    params.m_bDrawSeparator = TRUE;
    params.m_bRoundedCorners = FALSE;
    params.m_bBalloonTooltip = FALSE;
    params.m_bVislManagerTheme = TRUE;
    params.m_nMaxDescrWidth = maxDescriptionWidth;
    params.m_nGradientAngle = gradientAngle;
    return TRUE;
}

void CMFCVisualManager::OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                                      COLORREF& lineColor)
{
    if (dc != nullptr)
        dc->FillSolidRect(&rect, GetSysColor(COLOR_INFOBK));
    textColor = GetToolTipTextColor(toolTip);
    lineColor = textColor;
}

void CMFCVisualManager::OnDrawToolTipBorder(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF lineColor)
{
    if (dc != nullptr)
        CToolTipPainter::OnDrawToolTipBorder(dc, toolTip, rect, lineColor);
}

void CMFCVisualManager::OnDrawToolTipSeparator(CDC* dc, CMFCToolTipCtrl*, int x1, int x2, int y)
{
    if (dc != nullptr)
        ManagerLine(dc, x1, y, x2, y, GetGlobalData().clrBarShadow);
}

COLORREF CMFCVisualManager::GetToolTipTextColor(CMFCToolTipCtrl*)
{
    return GetSysColor(COLOR_INFOTEXT);
}

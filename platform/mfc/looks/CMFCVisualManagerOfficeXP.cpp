/*
 * Draws a flat Office XP style for bars, menus, tabs, captions and tooltips, using solid fills and
 * one-pixel frames. OnUpdateSystemColors derives the palette from the global system colours and
 * ends in RebuildBrushes, which turns part of that palette into brushes. The drawing handlers only
 * read these members, so the palette must have been computed before anything is painted and again
 * after a change of system colours or colour depth. Handlers accept a null DC: they skip the
 * painting, yet those that report a text or line colour still deliver it. CleanUp releases the
 * brushes but leaves the colours in place.
 */
#include "platform/mfc/looks/CMFCVisualManagerOfficeXP.h"

#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/looks/ColourConversion.h"
#include "platform/gdi/SystemColors.h"

#include <algorithm>

const CRuntimeClass CMFCVisualManagerOfficeXP::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCVisualManagerOfficeXP, CMFCVisualManager>("CMFCVisualManagerOfficeXP");

namespace {


// The colour with its lightness moved halfway to white.
COLORREF LightenedXp(COLORREF colour)
{
    // Working on lightness alone keeps hue and saturation. A lightness 40 units below the maximum
    // ends 20 units below it, and white stays white.
    platform::HlsColour hls = platform::RgbToHls(colour);
    hls.luminosity = std::min(platform::kHlsMaximum, hls.luminosity + (platform::kHlsMaximum - hls.luminosity) / 2);
    return platform::HlsToRgb(hls);
}

// Passing one colour for both the light and the dark edges turns the 3D rectangle into a flat
// one-pixel frame. The frame lies inside rect, so callers fill first and frame afterwards. The DC
// is not checked here; callers do that.
void FrameXp(CDC* dc, const CRect& rect, COLORREF colour)
{
    dc->Draw3dRect(&rect, colour, colour);
}

}

CMFCVisualManagerOfficeXP::~CMFCVisualManagerOfficeXP() = default;

// Mixes channel by channel, with percentOfA as the weight of a and the remainder going to b. The
// division truncates: channels 255 and 240 at 16 percent give (4080 + 20160) / 100 = 242. Keep
// percentOfA within 0 to 100, since a result outside a byte would wrap in the cast.
COLORREF CMFCVisualManagerOfficeXP::Blend(COLORREF a, COLORREF b, int percentOfA)
{
    const auto channel = [percentOfA](int x, int y) {
        return static_cast<BYTE>((x * percentOfA + y * (100 - percentOfA)) / 100);
    };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

// A depth of exactly 8 bits still counts as low colour. The screen is asked on each call, but the
// palette reflects the answer only as of the last OnUpdateSystemColors.
BOOL CMFCVisualManagerOfficeXP::IsHighColorDisplay()
{
    return platform::GetScreenFormat().bitsPerPixel > 8 ? TRUE : FALSE;
}

void CMFCVisualManagerOfficeXP::OnUpdateSystemColors()
{
    // The base class goes first so that the values assigned below have the last word.
    CMFCVisualManager::OnUpdateSystemColors();
    const CGlobalData& data = GetGlobalData();
    const COLORREF window = data.clrWindow;
    const COLORREF face = data.clrBarFace;
    const COLORREF highlight = data.clrHilite;
    m_clrWindow = window;
    m_nMenuBorderSize = 1;
    m_clrPaneBorder = data.clrBarShadow;
    if (IsHighColorDisplay()) {
        // The menu background leans to the window colour and the bar background to the face
        // colour. With channels 255 for window and 240 for face they come out as 252 and 242.
        m_clrMenuLight = Blend(window, face, 86);
        m_clrBarBkgnd = Blend(window, face, 16);
        // Scales the bar background just computed, so it has to follow that assignment.
        m_clrMenuRarelyUsed = CDrawingManager::PixelAlpha(m_clrBarBkgnd, 94);
        m_clrInactiveTabText = CDrawingManager::PixelAlpha(face, 55);
        // The three highlights are mixed from m_clrMenuLight, which must already be set. The lower
        // the percentage, the stronger the system highlight shows: for a menu channel of 252 and a
        // highlight channel of 0, hover gives 176, pressed 126 and checked 209.
        m_clrHighlight = Blend(m_clrMenuLight, highlight, 70);
        m_clrHighlightDn = Blend(m_clrMenuLight, highlight, 50);
        m_clrHighlightChecked = Blend(m_clrMenuLight, highlight, 83);
        m_clrMenuItemBorder = highlight;
        m_clrSeparator = CDrawingManager::PixelAlpha(face, 86);
        m_clrMenuBorder = CDrawingManager::PixelAlpha(face, 55);
        m_clrGripper = CDrawingManager::PixelAlpha(data.clrBarShadow, 110);
        m_clrFloatToolBarBorder = CDrawingManager::PixelAlpha(data.clrBarShadow, 85);
        m_clrTabBack = LightenedXp(face);
    } else {
        // Mixed colours would be dithered: the system colours they come from stand in.
        m_clrMenuLight = window;
        m_clrBarBkgnd = face;
        m_clrMenuRarelyUsed = face;
        m_clrInactiveTabText = data.clrBarText;
        m_clrHighlight = highlight;
        m_clrHighlightDn = highlight;
        m_clrHighlightChecked = face;
        m_clrMenuItemBorder = highlight;
        m_clrSeparator = data.clrBarShadow;
        m_clrMenuBorder = data.clrBarShadow;
        m_clrGripper = data.clrBarShadow;
        m_clrFloatToolBarBorder = data.clrBarShadow;
        m_clrTabBack = face;
    }
    // Has to come last, because the brushes take their colours from the members set above,
    // whichever branch ran.
    RebuildBrushes();
}

// Pairs each brush with its colour member. A brush added here also belongs in the list in CleanUp,
// or it will not be released there.
void CMFCVisualManagerOfficeXP::RebuildBrushes()
{
    const std::pair<CBrush*, COLORREF> brushes[] = {
        {&m_brMenuLight, m_clrMenuLight},       {&m_brBarBkgnd, m_clrBarBkgnd},
        {&m_brHighlight, m_clrHighlight},       {&m_brHighlightDn, m_clrHighlightDn},
        {&m_brHighlightChecked, m_clrHighlightChecked}, {&m_brFloatToolBarBorder, m_clrFloatToolBarBorder},
        {&m_brTabBack, m_clrTabBack},
    };
    for (const auto& [brush, colour] : brushes) {
        // A CBrush must let go of its old GDI handle before it can take a new one. On the first
        // run there is no handle yet and the call does nothing. The CBrush objects themselves stay
        // put, so pointers to them survive a rebuild.
        brush->DeleteObject();
        brush->CreateSolidBrush(colour);
    }
}

// Once this has run, the brushes have no handle until the next RebuildBrushes; GetTabFrameColors
// tests for that state.
void CMFCVisualManagerOfficeXP::CleanUp()
{
    for (CBrush* brush : {&m_brMenuLight, &m_brBarBkgnd, &m_brHighlight, &m_brHighlightDn, &m_brHighlightChecked,
                          &m_brFloatToolBarBorder, &m_brTabBack})
        brush->DeleteObject();
    CMFCVisualManager::CleanUp();
}

void CMFCVisualManagerOfficeXP::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip, BOOL)
{
    if (dc == nullptr)
        return;
    // The cast yields null for a null bar as well as for other kinds of bar, so both take the
    // plain fill below.
    if (const auto* menuBar = dynamic_cast<const CMFCPopupMenuBar*>(bar); menuBar != nullptr) {
        // The whole client area is filled first and the side strips are painted over it; the
        // reverse order would wipe the strips out.
        dc->FillSolidRect(&rectClient, m_clrMenuLight);
        for (const CRect& side : menuBar->GetSideBarRects())
            dc->FillSolidRect(&side, m_clrBarBkgnd);
        return;
    }
    // An empty clip rectangle means no restriction, so the whole client area is filled.
    const CRect& area = rectClip.IsRectEmpty() ? rectClient : rectClip;
    dc->FillSolidRect(&area, m_clrBarBkgnd);
}

void CMFCVisualManagerOfficeXP::OnDrawSeparator(CDC* dc, CBasePane*, CRect rect, BOOL horizontal)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // The flag gives the direction of the bar, and the line runs across it: a horizontal bar gets
    // a vertical line. In a rectangle 6 wide and 22 high at the origin it stands at x = 3, from y
    // = 2, 18 pixels long. The clamp to zero covers rectangles shorter than the two margins.
    if (horizontal) {
        const int x = rect.CenterPoint().x;
        dc->FillSolidRect(x, rect.top + 2, 1, std::max(0, rect.Height() - 4), m_clrSeparator);
    } else {
        const int y = rect.CenterPoint().y;
        dc->FillSolidRect(rect.left + 2, y, std::max(0, rect.Width() - 4), 1, m_clrSeparator);
    }
}

void CMFCVisualManagerOfficeXP::OnDrawBarGripper(CDC* dc, CRect rect, BOOL horizontal, CBasePane*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // A row of two-pixel dots along the bar's thickness, through the gripper's middle.
    if (horizontal) {
        // One pixel back from the centre, so that the two-pixel dot straddles it.
        const int x = rect.CenterPoint().x - 1;
        // Dots start 3 pixels in, repeat every 4 and must end at least 2 pixels before the far
        // edge. With top 0 and bottom 22 they start at 3, 7, 11 and 15; one at 19 would end at 21,
        // past the limit of 20.
        for (int y = rect.top + 3; y + 2 <= rect.bottom - 2; y += 4)
            dc->FillSolidRect(x, y, 2, 2, m_clrGripper);
    } else {
        const int y = rect.CenterPoint().y - 1;
        for (int x = rect.left + 3; x + 2 <= rect.right - 2; x += 4)
            dc->FillSolidRect(x, y, 2, 2, m_clrGripper);
    }
}

void CMFCVisualManagerOfficeXP::OnFillButtonInterior(CDC* dc, CMFCToolBarButton*, CRect rect, AFX_BUTTON_STATE state)
{
    // A regular button gets no paint, so the bar background remains visible beneath it. States
    // other than regular and pressed share the hover colour.
    if (dc == nullptr || state == ButtonsIsRegular || rect.IsRectEmpty())
        return;
    dc->FillSolidRect(&rect, state == ButtonsIsPressed ? m_clrHighlightDn : m_clrHighlight);
    FrameXp(dc, rect, m_clrMenuItemBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawFloatingToolbarBorder(CDC* dc, CMFCBaseToolBar*, CRect rectBorder, CRect rectBorderSize)
{
    if (dc == nullptr || rectBorder.IsRectEmpty())
        return;
    // rectBorderSize is not a position: its four fields hold the border's thickness on each side.
    const CRect inner(rectBorder.left + rectBorderSize.left, rectBorder.top + rectBorderSize.top,
                      rectBorder.right - rectBorderSize.right, rectBorder.bottom - rectBorderSize.bottom);
    // Top and bottom strips take the full width, corners included, and the side strips fill only
    // the height between them. For a 100 by 60 border 3 thick, that makes two strips of 100 by 3
    // and two of 3 by 54. The inside is left untouched.
    dc->FillSolidRect(rectBorder.left, rectBorder.top, rectBorder.Width(), inner.top - rectBorder.top, m_clrFloatToolBarBorder);
    dc->FillSolidRect(rectBorder.left, inner.bottom, rectBorder.Width(), rectBorder.bottom - inner.bottom, m_clrFloatToolBarBorder);
    dc->FillSolidRect(rectBorder.left, inner.top, inner.left - rectBorder.left, inner.Height(), m_clrFloatToolBarBorder);
    dc->FillSolidRect(inner.right, inner.top, rectBorder.right - inner.right, inner.Height(), m_clrFloatToolBarBorder);
}

// The returned text colour is chosen to go with the fill, so the two conditions on active must
// change together.
COLORREF CMFCVisualManagerOfficeXP::OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd*, BOOL active)
{
    const CGlobalData& data = GetGlobalData();
    if (dc != nullptr)
        dc->FillSolidRect(&rectCaption, active ? data.clrActiveCaption : data.clrBarShadow);
    return active ? GetSysColor(COLOR_CAPTIONTEXT) : data.clrBarHilite;
}

void CMFCVisualManagerOfficeXP::OnFillAutoHideButtonBackground(CDC* dc, CRect rect, CMFCAutoHideButton*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    dc->FillSolidRect(&rect, m_clrBarBkgnd);
    FrameXp(dc, rect, m_clrPaneBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawMenuBorder(CDC* dc, CMFCPopupMenu*, CRect rect)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    FrameXp(dc, rect, m_clrMenuBorder);
    // The second ring sits directly inside the first. rect is a by-value copy, so shrinking it
    // does not affect the caller; a menu at most 2 pixels wide or high has nothing left and gets
    // no second ring.
    rect.DeflateRect(1, 1);
    if (!rect.IsRectEmpty())
        FrameXp(dc, rect, m_clrMenuLight);
}

void CMFCVisualManagerOfficeXP::OnHighlightMenuItem(CDC* dc, CMFCToolBarMenuButton* button, CRect rect, COLORREF& textColor)
{
    if (dc != nullptr && !rect.IsRectEmpty()) {
        dc->FillSolidRect(&rect, m_clrHighlight);
        FrameXp(dc, rect, m_clrMenuItemBorder);
    }
    // Set outside the check above, so the caller gets a text colour even when nothing was painted.
    textColor = GetHighlightedMenuItemTextColor(button);
}

COLORREF CMFCVisualManagerOfficeXP::GetHighlightedMenuItemTextColor(CMFCToolBarMenuButton*)
{
    // The pale highlight keeps the ordinary text readable.
    return GetGlobalData().clrBarText;
}

// Adds only a frame, leaving whatever fill is already under the button.
void CMFCVisualManagerOfficeXP::OnDrawMenuItemButton(CDC* dc, CMFCToolBarMenuButton*, CRect rectButton, BOOL highlight, BOOL)
{
    if (dc != nullptr && highlight && !rectButton.IsRectEmpty())
        FrameXp(dc, rectButton, m_clrMenuItemBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawComboDropButton(CDC* dc, CRect rect, BOOL disabled, BOOL droppedDown,
                                                      BOOL highlighted, CMFCToolBarComboBoxButton*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // Disabled outranks the other flags, and dropped down outranks highlighted.
    if (!disabled && (droppedDown || highlighted)) {
        dc->FillSolidRect(&rect, droppedDown ? m_clrHighlightDn : m_clrHighlight);
        FrameXp(dc, rect, m_clrMenuItemBorder);
    } else {
        dc->FillSolidRect(&rect, m_clrBarBkgnd);
    }
    // Drawn after the fill, which would otherwise cover the arrow.
    CMenuImages::Draw(dc, CMenuImages::IdArrowDown, rect, disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
}

void CMFCVisualManagerOfficeXP::OnDrawTabCloseButton(CDC* dc, CRect rect, const CMFCBaseTabCtrl*, BOOL highlighted,
                                                     BOOL pressed, BOOL disabled)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // In the idle or disabled state no background is painted, unlike the combo button, so the tab
    // shows through around the cross.
    if (!disabled && (highlighted || pressed)) {
        dc->FillSolidRect(&rect, pressed ? m_clrHighlightDn : m_clrHighlight);
        FrameXp(dc, rect, m_clrMenuItemBorder);
    }
    CMenuImages::Draw(dc, CMenuImages::IdClose, rect, disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
}

COLORREF CMFCVisualManagerOfficeXP::GetTabTextColor(const CMFCBaseTabCtrl*, int, BOOL active)
{
    return active ? GetGlobalData().clrBarText : m_clrInactiveTabText;
}

void CMFCVisualManagerOfficeXP::GetTabFrameColors(const CMFCBaseTabCtrl* tabCtrl, COLORREF& clrDark,
                                                  COLORREF& clrBlack, COLORREF& clrHighlight, COLORREF& clrFace,
                                                  COLORREF& clrDarkShadow, COLORREF& clrLight, CBrush*& pbrFace,
                                                  CBrush*& pbrBlack)
{
    // The base class supplies all the output values; only the face colour and face brush are then
    // replaced.
    CMFCVisualManager::GetTabFrameColors(tabCtrl, clrDark, clrBlack, clrHighlight, clrFace, clrDarkShadow, clrLight,
                                         pbrFace, pbrBlack);
    clrFace = m_clrTabBack;
    // Without a GDI handle the brush could not paint, so the base class's brush is kept. The
    // pointer handed out refers to a member of this manager: callers must not delete it, and its
    // colour changes with the next RebuildBrushes.
    if (m_brTabBack.GetSafeHandle() != nullptr)
        pbrFace = &m_brTabBack;
}

void CMFCVisualManagerOfficeXP::OnDrawStatusBarPaneBorder(CDC* dc, CMFCStatusBar*, CRect rectPane, UINT, UINT style)
{
    if (dc == nullptr || rectPane.IsRectEmpty() || (style & SBPS_NOBORDERS) != 0)
        return;
    FrameXp(dc, rectPane, m_clrPaneBorder);
}

void CMFCVisualManagerOfficeXP::OnDrawStatusBarSizeBox(CDC* dc, CMFCStatusBar*, CRect rectSizeBox)
{
    if (dc == nullptr || rectSizeBox.IsRectEmpty())
        return;
    // Six two-pixel dots in a triangle against the bottom-right corner, each with a highlight
    // dot one pixel down and right of it, on a 4-pixel grid.
    for (int column = 1; column <= 3; ++column) {
        // The limit on column + row shapes the triangle: three dots in the column nearest the
        // edge, then two, then one.
        for (int row = 1; column + row <= 4; ++row) {
            // With right and bottom at 100, the corner dot covers pixels 96 to 97 both ways and
            // its highlight 97 to 98.
            const int x = rectSizeBox.right - 4 * column;
            const int y = rectSizeBox.bottom - 4 * row;
            // In a small box, dots that would start beyond the left or top edge are dropped.
            if (x < rectSizeBox.left || y < rectSizeBox.top)
                continue;
            // The highlight goes first because the two dots share one pixel, which the gripper
            // colour must win.
            dc->FillSolidRect(x + 1, y + 1, 2, 2, GetGlobalData().clrBarHilite);
            dc->FillSolidRect(x, y, 2, 2, m_clrGripper);
        }
    }
}

COLORREF CMFCVisualManagerOfficeXP::OnDrawPaneCaption(CDC* dc, CDockablePane*, BOOL active, CRect rectCaption, CRect)
{
    // A docked pane's caption looks as a floating pane's.
    return OnFillMiniFrameCaption(dc, rectCaption, nullptr, active);
}

// Paints only for an enabled button that is pressed or highlighted; otherwise the caption bar's
// own background stays. The text colour depends on disabled alone.
COLORREF CMFCVisualManagerOfficeXP::OnFillCaptionBarButton(CDC* dc, CMFCCaptionBar*, CRect rect, BOOL pressed,
                                                           BOOL highlighted, BOOL disabled, BOOL, BOOL)
{
    const CGlobalData& data = GetGlobalData();
    if (dc != nullptr && !disabled && !rect.IsRectEmpty() && (pressed || highlighted)) {
        dc->FillSolidRect(&rect, pressed ? m_clrHighlightDn : m_clrHighlight);
        FrameXp(dc, rect, m_clrMenuItemBorder);
    }
    return disabled ? data.clrGrayedText : data.clrBarText;
}

void CMFCVisualManagerOfficeXP::OnEraseTabsArea(CDC* dc, CRect rect, const CMFCBaseTabCtrl*)
{
    if (dc != nullptr)
        dc->FillSolidRect(&rect, m_clrBarBkgnd);
}

void CMFCVisualManagerOfficeXP::OnDrawSpinButtons(CDC* dc, CRect rect, int state, BOOL horizontal, CMFCSpinButtonCtrl*)
{
    if (dc == nullptr || rect.IsRectEmpty())
        return;
    // GetSpinHalves divides the control and supplies each half's rectangle, arrow and state, so
    // one half can be lit while the other is plain.
    for (const SpinHalf& half : GetSpinHalves(rect, state, horizontal)) {
        if (half.pressed || half.highlighted) {
            dc->FillSolidRect(&half.rect, half.pressed ? m_clrHighlightDn : m_clrHighlight);
            FrameXp(dc, half.rect, m_clrMenuItemBorder);
        } else {
            dc->FillSolidRect(&half.rect, m_clrBarBkgnd);
        }
        CMenuImages::Draw(dc, half.arrow, half.rect, half.disabled ? CMenuImages::ImageGray : CMenuImages::ImageBlack);
    }
}

BOOL CMFCVisualManagerOfficeXP::GetToolTipInfo(CMFCToolTipInfo& params, UINT type)
{
    // The base class fills the structure first and its return value is ignored; the three colours
    // below then override its choice, and the result is always TRUE.
    CMFCVisualManager::GetToolTipInfo(params, type);
    params.m_clrFill = m_clrMenuLight;
    params.m_clrText = GetGlobalData().clrBarText;
    params.m_clrBorder = m_clrMenuBorder;
    return TRUE;
}

// Uses the same fill and line colours as GetToolTipInfo reports; change them together to keep
// tooltips consistent. Both output colours are set even without a DC.
void CMFCVisualManagerOfficeXP::OnFillToolTip(CDC* dc, CMFCToolTipCtrl* toolTip, const RECT& rect, COLORREF& textColor,
                                              COLORREF& lineColor)
{
    if (dc != nullptr)
        dc->FillSolidRect(&rect, m_clrMenuLight);
    textColor = GetToolTipTextColor(toolTip);
    lineColor = m_clrMenuBorder;
}

void CMFCVisualManagerOfficeXP::OnDrawToolTipSeparator(CDC* dc, CMFCToolTipCtrl*, int x1, int x2, int y)
{
    // x2 is exclusive: from 10 to 50 the line covers pixels 10 to 49. Equal or reversed ends draw
    // nothing.
    if (dc != nullptr && x2 > x1)
        dc->FillSolidRect(x1, y, x2 - x1, 1, m_clrSeparator);
}

COLORREF CMFCVisualManagerOfficeXP::GetToolTipTextColor(CMFCToolTipCtrl*)
{
    return GetGlobalData().clrBarText;
}

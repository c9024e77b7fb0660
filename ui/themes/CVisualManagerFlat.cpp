/*
 * Paints popup menu bars flat and, while flat windows are on, takes over the border, caption,
 * region and activation of top-level frames; otherwise the calls go on to the styled look. A
 * colour update reloads the style and ends in UpdateFlatColors, whose colours the painting then
 * reads. A non-client paint measures the window once with FlatFrameAreasOf and then draws border,
 * caption and status bar strip in turn, taking finished parts out of the clip so that later steps
 * cannot cover them. The caption icon override is kept per thread, outside the instance.
 */
#include "ui/themes/CVisualManagerFlat.h"

#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonStatusBar.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/frames/CMDIFrameWnd.h"
#include "platform/mfc/frames/CMDIFrameWndEx.h"
#include "platform/mfc/looks/CMFCControlRenderer.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/FlatFrameMetrics.h"

#include <algorithm>
#include <cmath>

const CRuntimeClass CVisualManagerFlat::kRuntimeClass =
    CreatableRuntimeClassFor<CVisualManagerFlat, CMFCVisualManagerOffice2007>("CVisualManagerFlat");

namespace {

// The variable exists so that the registration runs during static initialisation. It stands below
// kRuntimeClass because definitions in one source file are initialised in order.
const bool g_flatManagerListed = AfxClassInit(&CVisualManagerFlat::kRuntimeClass);

// The calling thread's caption-icon override; not owned.
thread_local HICON t_captionIcon = nullptr;

// Fills with the look's brush, or its colour while the brush is not made.
void FillWith(CDC& dc, const CRect& rect, CBrush& brush, COLORREF colour)
{
    if (brush.GetSafeHandle() != nullptr)
        dc.FillRect(&rect, &brush);
    else
        dc.FillSolidRect(&rect, colour);
}

}

// Measures everything from the window's top-left corner, the origin a window DC draws from. Sizes
// are clamped throughout, so a window smaller than its borders yields empty areas, not inverted
// ones.
FlatFrameAreas FlatFrameAreasOf(CWnd& window, int border)
{
    FlatFrameAreas areas;
    CRect screen;
    window.GetWindowRect(&screen);
    const CRect whole(0, 0, screen.Width(), screen.Height());
    window.GetClientRect(&areas.client);
    CPoint origin(0, 0);
    window.ClientToScreen(&origin);
    // GetClientRect starts at (0, 0), so the client area is moved to its place in the window: a
    // client origin at screen (108, 130) in a window at (100, 100) shifts it by (8, 30).
    areas.client.OffsetRect(origin.x - screen.left, origin.y - screen.top);

    areas.inside = whole;
    if (border > 0) {
        const int width = whole.Width();
        const int height = whole.Height();
        // The side strips fit between the top and bottom ones, so corners belong to those two. A
        // 100 x 50 window with a border of 8 gets a left strip of (0, 8, 8, 42) and a bottom strip
        // of (0, 42, 100, 50). At a height of 10 the sides become empty and the top and bottom
        // strips overlap.
        const int across = std::min(border, height);
        const int side = std::min(border, width);
        areas.borders = {
            CRect(0, 0, width, across),
            CRect(0, across, side, std::max(across, height - across)),
            CRect(0, std::max(0, height - across), width, height),
            CRect(std::max(0, width - side), across, width, std::max(across, height - across)),
        };
        areas.inside.DeflateRect(border, border);
        // Deflating can push the right edge past the left: a width of 10 less 8 on either side
        // gives left 8, right 2. The edge is raised to 8, leaving a width of zero.
        areas.inside.right = std::max(areas.inside.left, areas.inside.right);
        areas.inside.bottom = std::max(areas.inside.top, areas.inside.bottom);
    }
    // The client's top is held within the inside. If the client area starts at or above the
    // inside's top, the caption is empty and OnNcPaint draws none.
    areas.caption = CRect(areas.inside.left, areas.inside.top, areas.inside.right,
                          std::max(areas.inside.top, std::min(areas.client.top, areas.inside.bottom)));
    return areas;
}

COLORREF BlendColors(COLORREF a, COLORREF b, int weight)
{
    // With the weight within 0..255 no channel can pass 255.
    const auto w = static_cast<unsigned>(std::clamp(weight, 0, 255));
    // The division truncates: 200 and 100 at weight 128 give 38300 / 255 = 150.
    const auto channel = [w](unsigned first, unsigned second) { return (first * w + second * (255U - w)) / 255U; };
    return RGB(channel(GetRValue(a), GetRValue(b)), channel(GetGValue(a), GetGValue(b)),
               channel(GetBValue(a), GetBValue(b)));
}

CVisualManagerFlat::CVisualManagerFlat() = default;

CVisualManagerFlat::~CVisualManagerFlat()
{
    m_flatCaptionFont.DeleteObject();
}

// UpdateFlatColors has to come last, since it reads a gradient colour of the style the base call
// has just loaded. It is virtual, so a derived theme's colours are set here as well.
void CVisualManagerFlat::OnUpdateSystemColors()
{
    CleanUp();
    CMFCVisualManagerOffice2007::OnUpdateSystemColors();
    UpdateFlatColors();
}

void CVisualManagerFlat::UpdateFlatColors()
{
    m_clrCaption = GetMenuBarGradientLightColor();
    SetMenuItemHighlightFillColor(kMenuItemHighlightFill);
}

// Answers TRUE even when a renderer was not found, so callers must test the pointers themselves,
// as DrawStatusBarStrip does.
BOOL CVisualManagerFlat::GetStatusBarRenderers(CWnd* /*window*/, CMFCControlRenderer*& back,
                                               CMFCControlRenderer*& backExtended)
{
    back = GetStyleRenderer("BARS/STATUSBAR", "BACK");
    backExtended = GetStyleRenderer("BARS/STATUSBAR", "BACK_EXT");
    return TRUE;
}

void CVisualManagerFlat::OnFillBarBackground(CDC* dc, CBasePane* bar, CRect rectClient, CRect rectClip,
                                             BOOL nonClientArea)
{
    // No bar of the class library is made inside a dialog or picks colours, so every popup
    // menu's bar is painted flat, whatever the frames do.
    auto* menuBar = dynamic_cast<CMFCPopupMenuBar*>(bar);
    // The cast also gives null for a missing bar, so that case takes the styled path too.
    if (dc == nullptr || menuBar == nullptr) {
        CMFCVisualManagerOffice2007::OnFillBarBackground(dc, bar, rectClient, rectClip, nonClientArea);
        return;
    }
    // An empty clip rectangle stands for the whole client area.
    const CRect& fill = rectClip.IsRectEmpty() ? rectClient : rectClip;
    FillWith(*dc, fill, m_brMenuLight, m_clrMenuLight);
    if (menuBar->m_bDisableSideBarInXPMode == FALSE) {
        // Drawn after the fill because it lies on top of it, and one pixel wider than the gutter:
        // a gutter width of 24 covers x 0 to 25.
        const CRect gutter(rectClient.left, rectClient.top, rectClient.left + menuBar->GetGutterWidth() + 1,
                           rectClient.bottom);
        FillWith(*dc, gutter, m_brBarBkgnd, m_clrBarBkgnd);
    }
}

void CVisualManagerFlat::OnDrawOutlookPageButtonBorder(CDC* dc, CRect& rectButton, BOOL highlighted, BOOL pressed)
{
    if (dc == nullptr)
        return;
    const COLORREF colour = highlighted || pressed ? m_clrMenuItemBorder : m_clrCaption;
    dc->Draw3dRect(&rectButton, colour, colour);
}

BOOL CVisualManagerFlat::IsOwnerDrawCaption()
{
    return IsFlatWindowOn() ? TRUE : CMFCVisualManagerOffice2007::IsOwnerDrawCaption();
}

// TRUE means the region was settled here, FALSE that the window was left as it is. After a
// successful SetWindowRgn the system owns the region, so no handle is kept or deleted.
BOOL CVisualManagerFlat::OnSetWindowRegion(CWnd* window, CSize size)
{
    if (!IsFlatWindowOn())
        return CMFCVisualManagerOffice2007::OnSetWindowRegion(window, size);
    if (window == nullptr || window->GetSafeHwnd() == nullptr || !DrawsFrames())
        return FALSE;
    const HWND handle = window->GetSafeHwnd();
    if (window->IsKindOf(&CMFCRibbonBar::kRuntimeClass))
        return FALSE;
    const bool popupMenu = window->IsKindOf(&CMFCPopupMenu::kRuntimeClass);
    const bool frame =
        window->IsKindOf(&CFrameWndEx::kRuntimeClass) || window->IsKindOf(&CMDIFrameWndEx::kRuntimeClass);
    // A null region gives the window back its full rectangle. Popup menus skip this branch and get
    // an explicit rectangle in every case.
    if (!popupMenu && (IsZoomed(handle) || (frame && (window->GetStyle() & WS_THICKFRAME) == 0))) {
        SetWindowRgn(handle, nullptr, FALSE);
        return TRUE;
    }
    // Square corners: the flat frame never rounds them.
    SetWindowRgn(handle, CreateRectRgn(0, 0, size.cx, size.cy), FALSE);
    return TRUE;
}

BOOL CVisualManagerFlat::OnNcActivate(CWnd* window, BOOL active)
{
    // The styled look records the activation (inactive while disabled, active while the window
    // stays active) and paints the frame again, as the flat frame wants it too.
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return FALSE;
    const HWND handle = window->GetSafeHwnd();
    // Must be read before the base call, which records the new state; comparing the two afterwards
    // shows whether the activation really changed.
    const BOOL before = IsWindowActive(handle);
    const BOOL result = CMFCVisualManagerOffice2007::OnNcActivate(window, active);
    // The children of an MDI frame draw their captions by its activation.
    if (IsFlatWindowOn() && DrawsFrames() && (before != FALSE) != (IsWindowActive(handle) != FALSE) &&
        window->IsKindOf(&CMDIFrameWnd::kRuntimeClass)) {
        // The handle is null while the frame has no MDI client window, and then there are no child
        // captions to repaint.
        if (const HWND client = static_cast<CMDIFrameWnd*>(window)->m_hWndMDIClient; client != nullptr)
            RedrawWindow(client, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    }
    return result;
}

// The flat border is a minimum, not a replacement: with a flat border of 8, a styled 4 becomes 8
// and a styled 10 stays 10. With a ribbon the styled values stand.
CSize CVisualManagerFlat::GetSystemBorders(BOOL ribbonPresent) const
{
    CSize borders = CMFCVisualManagerOffice2007::GetSystemBorders(ribbonPresent);
    if (IsFlatWindowOn() && ribbonPresent == FALSE) {
        const int flat = GetFlatBorderSize();
        borders.cx = std::max<LONG>(borders.cx, flat);
        borders.cy = std::max<LONG>(borders.cy, flat);
    }
    return borders;
}

BOOL CVisualManagerFlat::OnNcPaint(CWnd* window, const std::vector<CMFCCaptionButton*>& captionButtons,
                                   CRect rectRedraw)
{
    // Child windows and MDI children keep the styled caption, as do windows for which frame
    // drawing is off.
    if (!IsFlatWindowOn() || window == nullptr || window->GetSafeHwnd() == nullptr || !DrawsFrames() ||
        (window->GetStyle() & WS_CHILD) != 0 || (window->GetExStyle() & WS_EX_MDICHILD) != 0)
        return CMFCVisualManagerOffice2007::OnNcPaint(window, captionButtons, rectRedraw);
    CWindowDC dc(window);
    if (dc.GetSafeHdc() == nullptr)
        return CMFCVisualManagerOffice2007::OnNcPaint(window, captionButtons, rectRedraw);

    const HWND handle = window->GetSafeHwnd();
    const DWORD style = window->GetStyle();
    const bool maximized = IsZoomed(handle) != FALSE;
    const BOOL active = IsWindowActive(handle);

    // An empty redraw rectangle means the whole non-client area, so the clip is narrowed only when
    // there is one.
    if (!rectRedraw.IsRectEmpty())
        dc.IntersectClipRect(&rectRedraw);
    // A maximised window is measured with no border, so its caption spans the full window width.
    const FlatFrameAreas areas = FlatFrameAreasOf(*window, maximized ? 0 : GetFlatBorderSize());
    // Keeps every later fill off the client area, which this paint does not redraw.
    dc.ExcludeClipRect(&areas.client);

    if (!maximized) {
        const COLORREF border = active ? m_clrActiveFrameBorder : m_clrInactiveFrameBorder;
        for (const CRect& strip : areas.borders) {
            dc.FillSolidRect(&strip, border);
            // The caption and the status bar strip are drawn later and must not run over the
            // border.
            dc.ExcludeClipRect(&strip);
        }
    }

    FlatCaptionText text;
    std::wstring windowText;
    window->GetWindowText(windowText);
    if (const auto* frame = dynamic_cast<const CFrameWnd*>(window); frame != nullptr)
        text = SplitCaptionText(windowText, frame->GetTitle(), (style & FWS_ADDTOTITLE) != 0,
                                (style & FWS_PREFIXTITLE) != 0);
    else
        text.title = windowText;

    // Owns a converted icon when there is one. `icon` may be this very handle, so the copy has to
    // live until the caption is drawn.
    platform::GdiHandle<HICON, &DestroyIcon> iconCopy;
    const HICON icon = GetCaptionIcon(window, iconCopy);
    if (!areas.caption.IsRectEmpty())
        DrawFlatCaption(&dc, window, captionButtons, areas.caption, icon, text, active, maximized ? TRUE : FALSE);

    if (!maximized) {
        // Keeps a strip taller than the space below the caption from painting over it.
        dc.ExcludeClipRect(&areas.caption);
        DrawStatusBarStrip(dc, *window, areas.inside, active);
    }
    dc.SelectClipRgn(nullptr);
    return TRUE;
}

// Draws nothing unless the frame has a visible status bar of one of the two known kinds.
void CVisualManagerFlat::DrawStatusBarStrip(CDC& dc, CWnd& window, const CRect& inside, BOOL active)
{
    // Ties the header's own number to the library's identifier, so a mismatch stops the build.
    static_assert(kStatusBarId == AFX_IDW_STATUS_BAR);
    CWnd* bar = window.GetDlgItem(static_cast<int>(kStatusBarId));
    if (bar == nullptr || !bar->IsWindowVisible())
        return;
    auto* ribbonBar = dynamic_cast<CMFCRibbonStatusBar*>(bar);
    if (ribbonBar == nullptr && !bar->IsKindOf(&CMFCStatusBar::kRuntimeClass))
        return;
    CRect windowOnScreen;
    window.GetWindowRect(&windowOnScreen);
    CRect barOnScreen;
    bar->GetWindowRect(&barOnScreen);
    // The strip reaches from the inside's bottom edge up over the border and the bar: a bar 24
    // high and a border of 8 give 32 pixels.
    const int height = barOnScreen.Height() + GetSystemBorders(FALSE).cy;
    const CRect strip(inside.left, inside.bottom - height, inside.right, inside.bottom);

    CMFCControlRenderer* back = nullptr;
    CMFCControlRenderer* backExtended = nullptr;
    GetStatusBarRenderers(&window, back, backExtended);
    // Image 0 is the active state and image 1 the inactive one, here and for the extended part.
    if (back != nullptr && back->IsValid())
        back->Draw(&dc, strip, active ? 0 : 1, 255);

    CRect extended;
    if (ribbonBar != nullptr && backExtended != nullptr && backExtended->IsValid() &&
        ribbonBar->GetExtendedArea(extended) && !extended.IsRectEmpty()) {
        CRect part = strip;
        // Turns the extended area's left edge from bar into window coordinates and steps past the
        // picture's left corner: a bar 8 pixels in, an area starting at 600 and a corner of 4 give
        // 612. The part then runs to the strip's right end.
        part.left = barOnScreen.left - windowOnScreen.left + extended.left + backExtended->GetParams().rectCorners.left;
        if (part.left < part.right)
            backExtended->Draw(&dc, part, active ? 0 : 1, 255);
    }
}

// Stores only the handle, so the icon must stay alive until the override is cleared. Nothing is
// repainted here; captions show the change when next drawn.
void CVisualManagerFlat::SetCaptionIcon(HICON icon)
{
    t_captionIcon = icon;
}

// Points at the calling thread's own variable, so it must not outlive that thread, and writing
// through it has the same effect as SetCaptionIcon.
HICON* CVisualManagerFlat::GetCaptionIconOverride()
{
    return &t_captionIcon;
}

int CVisualManagerFlat::GetCaptionHeight()
{
    if (!IsFlatWindowOn())
        return GetSystemMetrics(SM_CYCAPTION);
    // The cast drops the fraction: 30 at a scale of 1.25 is 37.5 and gives 37.
    return static_cast<int>(GetFlatInterfaceScale() * kFlatCaptionHeight);
}

bool CVisualManagerFlat::IsFlatWindowOn()
{
    return Settings::GetFlatWindow();
}
